// The apparatus view of the page: it follows the page's run, its tallies are the
// trial table's (as zavav-cli prints it), its drawn layer is the native module's
// pixels, and its controls and keys step, play and jump.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browser, canvasPicture, cliText, openPage, site, useSiteAndBrowser } from './harness.mjs';

useSiteAndBrowser();

const linkOf = ({ seed, model, sets }) => `${site.url}#seed=${seed}&model=${model}&sets=${sets}`;

// The run's trials as zavav-cli's table gives them, each by its column names.
function cliTrials({ seed, model, sets }) {
    const lines = cliText(['table', '--seed', String(seed), '--model', model, '--sets', sets, '--csv']).trim().split('\n');
    const names = lines[0].split(',');
    return lines.slice(1).map((line) => Object.fromEntries(line.split(',').map((v, i) => [names[i], Number(v)])));
}

// The unlike column of the run's trials.
const unlikeColumn = (run) => cliTrials(run).map((t) => t.unlike);

const unlikeOfFirst = (unlike, n) => unlike.slice(0, n).reduce((a, b) => a + b, 0);

const view = (page) => page.$eval('#device', (canvas) => ({ ...canvas.dataset }));

async function closePage(page) {
    assert.deepEqual(page.errors, [], 'the page threw');
    await page.context().close();
}

async function typeTrial(page, trial) {
    await page.fill('#device-trial', String(trial));
    await page.press('#device-trial', 'Enter');
}

describe('the tallies so far', () => {
    const runs = [
        { seed: 1, model: 'hidden', sets: 'excluded' },
        { seed: 12345, model: 'hidden', sets: 'all' },
        { seed: 7, model: 'quantum', sets: 'excluded' },
    ];
    for (const run of runs) {
        test(`seed ${run.seed}, ${run.model}, ${run.sets}: every way to a trial counts its first n trials`, async () => {
            const unlike = unlikeColumn(run);
            const page = await openPage(browser, linkOf(run));
            await page.click('#run');
            // Trial n, as the picture numbers it, is the (n + 1)-th: its tallies count n + 1.
            const expectAt = async (n, how) => {
                const shown = await view(page);
                assert.equal(shown.trial, String(n), how);
                assert.equal(shown.unlikeSoFar, String(unlikeOfFirst(unlike, n + 1)), `${how}: unlike trials of the first ${n + 1}`);
                assert.equal(await page.inputValue('#device-trial'), String(n), `${how}: the trial box`);
            };
            await expectAt(0, 'after the run');
            assert.equal(await page.isDisabled('#device-prev'), true, 'no step before the first trial');
            await page.click('#device-next');
            await page.click('#device-next');
            await expectAt(2, 'two steps forward');
            await page.click('#device-prev');
            await expectAt(1, 'a step back');
            await typeTrial(page, 333);
            await expectAt(333, 'the trial box');
            await page.focus('#device');
            await page.keyboard.press('ArrowRight');
            await expectAt(334, 'Right');
            await page.keyboard.press('ArrowLeft');
            await page.keyboard.press('ArrowLeft');
            await expectAt(332, 'Left');
            await page.keyboard.press('Home');
            await expectAt(0, 'Home');
            await typeTrial(page, 998);
            await page.click('#device-next');
            await expectAt(999, 'the last step');
            assert.equal(await page.isDisabled('#device-next'), true, 'no step past the last trial');
            // At the end the view's figures are the dialog's fields.
            assert.equal((await view(page)).unlikeSoFar, await page.inputValue('#unlikeCount'));
            assert.equal(Number((await view(page)).rateSoFar), Number(await page.inputValue('#unlikeRate')));
            await closePage(page);
        });
    }

    test('the trial box keeps to 0..999 and ignores what is no trial', async () => {
        const page = await openPage(browser, linkOf(runs[0]));
        await page.click('#run');
        for (const [typed, trial] of [
            ['5000', '999'],
            ['1000', '999'],
            ['-3', '0'],
            ['0', '0'],
            ['1e30', '999'],
            ['12', '12'],
            ['', '12'],
            ['2.5', '12'],
        ]) {
            await typeTrial(page, typed);
            assert.equal((await view(page)).trial, trial, `typed '${typed}'`);
            assert.equal(await page.inputValue('#device-trial'), trial, `typed '${typed}'`);
        }
        await closePage(page);
    });
});

test('the view follows the page: nothing before a run, trial 0 after each run', async () => {
    const page = await openPage(browser, `${site.url}#seed=3`);
    assert.deepEqual(await view(page), { trial: '', unlikeSoFar: '', rateSoFar: '' });
    assert.match(await page.textContent('#device-line'), /まだ表示するものがありません/);
    for (const id of ['#device-first', '#device-prev', '#device-play', '#device-next', '#device-trial']) {
        assert.equal(await page.isDisabled(id), true, id);
    }
    await page.click('#run');
    await typeTrial(page, 500);
    await page.click('#model-quantum');
    assert.equal((await view(page)).trial, '500', 'a changed option leaves the run shown');
    await page.click('#run');
    assert.equal((await view(page)).trial, '0', 'a new run starts over');
    const unlike = unlikeColumn({ seed: 3, model: 'quantum', sets: 'excluded' });
    await typeTrial(page, 500);
    assert.equal((await view(page)).unlikeSoFar, String(unlikeOfFirst(unlike, 501)), 'the new run counted');
    await closePage(page);
});

// The module's layer of the canvas against the frames the native build pins
// (tests/test_device.cpp, DeviceFrames.PinnedPixels): FNV-1a over the 0xAARRGGBB
// pixels. Standing at a trial shows it measured, phase 1.
describe('the drawn layer is the native module\'s pixels', () => {
    const pins = [
        { seed: 1, model: 'hidden', sets: 'excluded', trial: 16, hash: 1112758073963235613n },
        { seed: 1, model: 'hidden', sets: 'excluded', trial: 999, hash: 4017496163838132725n },
        { seed: 7, model: 'quantum', sets: 'excluded', trial: 2, hash: 8546881069481172393n },
        { seed: 7, model: 'quantum', sets: 'excluded', trial: 999, hash: 891511586685128458n },
    ];
    const pixelHash = ({ data }) => {
        let h = 1469598103934665603n;
        for (let i = 0; i < data.length; i += 4) {
            const pixel = (data[i + 3] << 24) | (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
            h = ((h ^ BigInt(pixel >>> 0)) * 1099511628211n) & 0xffffffffffffffffn;
        }
        return h;
    };
    for (const pin of pins) {
        test(`seed ${pin.seed}, ${pin.model}, trial ${pin.trial}`, async () => {
            const page = await openPage(browser, linkOf(pin), { locale: 'en-GB' });
            await page.click('#run');
            await typeTrial(page, pin.trial);
            const picture = await canvasPicture(page, '#device');
            assert.equal(`${picture.width}x${picture.height}`, '640x340');
            assert.equal(pixelHash(picture), pin.hash);
            await closePage(page);
        });
    }
});

// Played on the test's clock: a frame comes only when the test moves the time on.
describe('playing', () => {
    test('play runs to the end at 1000 trials per second; Space pauses and plays', async () => {
        const page = await openPage(browser, linkOf({ seed: 5, model: 'hidden', sets: 'all' }), { clock: true });
        await page.click('#run');
        await page.selectOption('#device-speed', { index: 3 });
        await page.click('#device-play');
        assert.equal(await page.getAttribute('#device-play', 'aria-pressed'), 'true');
        assert.equal((await view(page)).trial, '0', 'no frame before the clock moves');
        await page.clock.runFor(200);
        const played = Number((await view(page)).trial);
        assert.ok(played > 0 && played < 999, `a fifth of a second plays part of the run, not ${played}`);
        await page.focus('#device');
        await page.keyboard.press(' ');
        const paused = (await view(page)).trial;
        assert.equal(await page.getAttribute('#device-play', 'aria-pressed'), 'false');
        assert.equal(await page.getAttribute('#device-line', 'aria-live'), 'polite');
        await page.clock.runFor(2000);
        assert.equal((await view(page)).trial, paused, 'no frame moves it on once paused');
        await page.keyboard.press(' ');
        await page.clock.runFor(1000);
        assert.equal((await view(page)).trial, '999');
        assert.equal(await page.getAttribute('#device-play', 'aria-pressed'), 'false', 'stopped at the end');
        await closePage(page);
    });

    test('"instant" goes to the end at once; play from the end starts over with the first pair in flight', async () => {
        const page = await openPage(browser, linkOf({ seed: 5, model: 'quantum', sets: 'excluded' }), { clock: true });
        await page.click('#run');
        await page.selectOption('#device-speed', { index: 4 });
        await page.click('#device-play');
        assert.equal((await view(page)).trial, '999');
        assert.equal(await page.getAttribute('#device-play', 'aria-pressed'), 'false');
        assert.equal(await page.isDisabled('#device-next'), true, 'no step past the last trial');
        await page.selectOption('#device-speed', { index: 0 });
        await page.click('#device-play');
        assert.equal((await view(page)).trial, '0', 'started over');
        assert.match(await page.textContent('#device-line'), /^試行 0: .*検出前$/, 'the first pair not measured yet');
        // One trial a second: the pair is still in flight half a second on.
        await page.clock.runFor(500);
        assert.equal((await view(page)).trial, '0');
        await page.clock.runFor(1000);
        assert.equal((await view(page)).trial, '1', 'the next trial a second later');
        await page.click('#device-play');
        await page.click('#device-first');
        assert.equal((await view(page)).trial, '0');
        assert.match(await page.textContent('#device-line'), /^試行 0: .*スピン$/, 'measured once stepped to');
        await closePage(page);
    });
});

describe('words', () => {
    const cases = [
        {
            locale: 'ja-JP',
            line: /^試行 1: 指示セット [1-8]、観測方法 左 [123]・右 [123]、スピン 左 [↑↓]・右 [↑↓]、(異|同じ)スピン$/,
            next: '次の試行',
        },
        {
            locale: 'en-GB',
            line: /^Trial 1: Set [1-8] · Settings L [123], R [123] · Spins L [↑↓], R [↑↓] · (Unlike|Like)$/,
            next: 'Next trial',
        },
    ];
    for (const c of cases) {
        test(`${c.locale}: the line below reads out the trial, the buttons are named`, async () => {
            const page = await openPage(browser, `${site.url}#seed=11`, { locale: c.locale });
            await page.click('#run');
            await page.click('#device-next');
            assert.match(await page.textContent('#device-line'), c.line);
            assert.equal(await page.getAttribute('#device-line', 'aria-live'), 'polite');
            assert.equal(await page.getAttribute('#device-next', 'aria-label'), c.next);
            assert.equal(await page.getAttribute('#device', 'role'), 'img');
            assert.ok((await page.getAttribute('#device', 'aria-label')).length > 10);
            await closePage(page);
        });
    }

    // The picture's trial N is the table's row N: the line says that row's set,
    // settings and spins.
    test('the line at trial N says trial N of zavav-cli\'s table', async () => {
        const run = { seed: 11, model: 'hidden', sets: 'all' };
        const trials = cliTrials(run);
        const page = await openPage(browser, linkOf(run));
        await page.click('#run');
        const arrow = (spin) => (spin ? '↓' : '↑');
        for (const n of [0, 1, 120, 999]) {
            await typeTrial(page, n);
            const t = trials[n];
            assert.equal(t.trial, n);
            assert.equal(
                await page.textContent('#device-line'),
                `試行 ${n}: 指示セット ${t.common + 1}、観測方法 左 ${t.measureL + 1}・右 ${t.measureR + 1}、` +
                    `スピン 左 ${arrow(t.spinL)}・右 ${arrow(t.spinR)}、${t.unlike ? '異スピン' : '同じスピン'}`,
            );
        }
        await closePage(page);
    });

    test('a moved right setting is said', async () => {
        // Without hidden variables a like pair drawn at equal settings is moved on:
        // seed 7 has one among its first trials.
        const page = await openPage(browser, `${site.url}#seed=7&model=quantum`);
        await page.click('#run');
        let moved = null;
        for (let trial = 0; trial < 40 && !moved; ++trial) {
            await typeTrial(page, trial);
            const line = await page.textContent('#device-line');
            moved = /、右の観測方法は [123] から移動、/.test(line) ? line : null;
        }
        assert.ok(moved, 'some trial of the first 40 was moved');
        assert.doesNotMatch(moved, /指示セット/, 'no set without hidden variables');
        await closePage(page);
    });
});

test('at phone width the view and its controls fit the screen', async () => {
    const page = await openPage(browser, `${site.url}#seed=1`);
    await page.setViewportSize({ width: 390, height: 800 });
    await page.click('#run');
    const overflow = await page.evaluate(() => {
        const section = document.getElementById('device-view');
        const out = [];
        for (const el of [section, ...section.querySelectorAll('canvas, button, select, input, p')]) {
            const box = el.getBoundingClientRect();
            if (box.left < 0 || box.right > window.innerWidth) {
                out.push(`${el.id || el.tagName}: ${box.left}..${box.right}`);
            }
        }
        return out;
    });
    assert.deepEqual(overflow, []);
    // Smaller, in proportion: the texts' layer stays over the drawn one.
    const [drawn, texts] = await page.$$eval('#device, #device-texts', (els) => els.map((el) => el.getBoundingClientRect().toJSON()));
    assert.ok(drawn.width < 390 && Math.abs(drawn.height / drawn.width - 340 / 640) < 0.01);
    assert.deepEqual(texts, drawn);
    await page.click('#device-next');
    assert.equal((await view(page)).trial, '1');
    await closePage(page);
});
