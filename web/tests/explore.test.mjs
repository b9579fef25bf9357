// The explorer panel in a real browser: a link's state gives the figures of
// `zavav-cli explore predict`, a seeded simulation those of `explore simulate`; the
// panel fits a phone's width, and every input has a name in the accessibility tree.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { browser, cliText, openPage, site, useSiteAndBrowser } from './harness.mjs';

useSiteAndBrowser();

async function openExplorer(hash, options) {
    const page = await openPage(browser, `${site.url}${hash}`, options);
    await page.waitForSelector('#explore[data-ready="1"]', { state: 'attached' });
    return page;
}

async function closePage(page) {
    assert.deepEqual(page.errors, [], 'the page threw');
    assert.deepEqual(page.consoleErrors ?? [], [], 'the browser complained');
    await page.context().close();
}

// The largest double in full, as an address or the tool takes it.
const most = BigInt(Number.MAX_VALUE).toString();

// A link's state and the tool's options for the same state.
const states = [
    { hash: '#explore=sets&w=0,1,1,1,0,1,1,1&angles=0,120,240', args: ['--model', 'sets', '--weights', '0,1,1,1,0,1,1,1'], rate: '0.555556' },
    { hash: '#explore=sets&w=1,0,0,0,0,0,0,0.25', args: ['--model', 'sets', '--weights', '1,0,0,0,0,0,0,0.25'] },
    { hash: '#explore=quantum', args: ['--model', 'quantum'], rate: '0.500000' },
    { hash: '#explore=quantum&angles=0,45,90', args: ['--model', 'quantum', '--angles', '0,45,90'] },
    { hash: '#explore=signalling&angles=-10,33.5,200', args: ['--model', 'signalling', '--angles', '-10,33.5,200'] },
    // Angles of any size: every figure finite, the directions drawn.
    { hash: `#explore=quantum&angles=-${most},0,${most}`, args: ['--model', 'quantum', '--angles', `-${most},0,${most}`], rate: '0.502973' },
    // A number written out in full is read as it is, below the smallest normal double too.
    { hash: `#explore=quantum&angles=0.${'0'.repeat(319)}1,0,0`, args: ['--model', 'quantum', '--angles', `0.${'0'.repeat(319)}1,0,0`] },
    { hash: '#explore=source-aware', args: ['--model', 'source-aware'] },
    { hash: '#explore=detection&efficiency=0.75', args: ['--model', 'detection', '--efficiency', '0.75'] },
    { hash: '#explore=detection&efficiency=0.3333333333333333', args: ['--model', 'detection', '--efficiency', '0.3333333333333333'] },
    { hash: '#explore=detection&efficiency=0.001', args: ['--model', 'detection', '--efficiency', '0.001'] },
    { hash: '#explore=dialog&model=hidden&sets=all', args: ['--model', 'dialog', '--dialog-model', 'hidden', '--sets', 'all'] },
    { hash: '#explore=dialog&model=quantum', args: ['--model', 'dialog', '--dialog-model', 'quantum'] },
];

describe("a link's state", () => {
    for (const c of states) {
        test(`${c.hash}: the figures of zavav-cli explore predict`, async () => {
            const page = await openExplorer(c.hash);
            const expectedText = cliText(['explore', 'predict', ...c.args, '--json']);
            const expected = JSON.parse(expectedText);
            assert.equal(await page.textContent('#explore-json'), expectedText);
            assert.equal(await page.inputValue('#explore-model'), expected.model);
            const rate = await page.textContent('#explore-rate');
            assert.match(rate, /^(\d\.\d{4,}|-)$/);
            assert.equal(rate, expected.unlikeRate === null ? '-' : expected.unlikeRate.toFixed(6));
            if (c.rate) {
                assert.equal(rate, c.rate);
            }
            // The prediction: each cell's first line (the simulation after the change
            // may add its own below).
            const cells = await page.$$eval('#explore-pairs tbody tr', (rows) => rows.map((row) => [...row.cells].slice(1).map((cell) => cell.firstChild.textContent)));
            assert.deepEqual(
                cells,
                expected.pairUnlike.map((row) => row.map((p) => (p === null ? '-' : p.toFixed(4)))),
            );
            // The link button gives the same state back in the address's form.
            await page.click('#explore-share');
            const link = new URL(await page.inputValue('#explore-link'));
            const again = await openExplorer(link.hash);
            assert.equal(await again.textContent('#explore-json'), expectedText, link.hash);
            await closePage(again);
            await closePage(page);
        });
    }

    test('the proof: each set unlike where it answers both settings alike, 5 of 9 or 9 of 9', async () => {
        const page = await openExplorer('#explore=sets');
        const rows = await page.$$eval('#explore-proof tbody tr', (trs) => trs.map((row) => [...row.cells].map((cell) => cell.textContent)));
        const answers = [[0, 0, 0], [0, 0, 1], [0, 1, 0], [1, 0, 0], [1, 1, 1], [1, 1, 0], [1, 0, 1], [0, 1, 1]];
        answers.forEach((answer, s) => {
            const marks = [];
            for (let l = 0; l < 3; ++l) {
                for (let r = 0; r < 3; ++r) {
                    marks.push(answer[l] === answer[r] ? '異' : '同');
                }
            }
            assert.deepEqual(rows[s].slice(1, 10), marks, `set ${s + 1}`);
            assert.equal(rows[s][10], s % 4 === 0 ? '9/9' : '5/9');
        });
        assert.equal(rows[8][12], '0.5556', 'the weights applied: the dialog default sits at 5/9');
        // A reader hears the word, not the one-letter mark.
        const spoken = () => page.$eval('#explore-proof tbody tr', (row) => [row.cells[1], row.cells[2]].map((cell) => cell.getAttribute('aria-label')));
        assert.deepEqual(await spoken(), ['異スピンになる', '異スピンになる']);
        await page.click('#lang');
        assert.deepEqual(await spoken(), ['unlike spins', 'unlike spins']);
        await closePage(page);
    });

    test('moving a weight changes the rate to the prediction, and off the floor message', async () => {
        const page = await openExplorer('#explore=sets');
        assert.equal(await page.getAttribute('#explore-floor', 'data-floor'), 'at-floor');
        await page.fill('#explore-sets tbody tr:nth-child(1) input[type="number"]', '1');
        const expected = JSON.parse(cliText(['explore', 'predict', '--model', 'sets', '--weights', '1,1,1,1,0,1,1,1', '--json']));
        assert.equal(await page.textContent('#explore-rate'), expected.unlikeRate.toFixed(6));
        assert.equal(await page.getAttribute('#explore-floor', 'data-floor'), 'above-floor');
        await closePage(page);
    });

    test('a bad address keeps the defaults and says what it could not read, in one line', async () => {
        const page = await openExplorer('#explore=nobody&w=0,0,0,0,0,0,0,0&angles=1,2&efficiency=2');
        assert.equal(await page.inputValue('#explore-model'), 'sets');
        assert.equal(await page.textContent('#explore-rate'), '0.555556');
        const notice = await page.textContent('#notice');
        assert.match(notice, /explore=nobody, w=0,0,0,0,0,0,0,0, angles=1,2, efficiency=2$/);
        assert.doesNotMatch(notice, /\n/);
        await closePage(page);
    });

    test('the scan chart: the two curves and the region where the singlet breaks the bound', async () => {
        const page = await openExplorer('#explore=quantum');
        assert.equal(await page.locator('#explore-scan .explore-quantum').count(), 1);
        assert.equal(await page.locator('#explore-scan .explore-local').count(), 1);
        // With equal setting weights the singlet goes below 5/9 from 90° to 180°.
        assert.equal(await page.locator('#explore-scan .explore-breaks').count(), 1);
        await closePage(page);
    });
});

// The one table of states (tests/explore_view_states.json) that the desktop window and
// the view are checked against, as the page shows them.
const viewTable = JSON.parse(readFileSync(new URL('../../tests/explore_view_states.json', import.meta.url), 'utf8'));

describe('the shared table of states', () => {
    for (const state of viewTable.states) {
        test(`${state.model}, weights ${state.weights}, angles ${state.angles}, left ${state.leftWeights ?? '1,1,1'}: the view's decisions`, async () => {
            const page = await openExplorer(`#explore=${state.model}&angles=${state.angles}&efficiency=${state.efficiency}`);
            const boxes = page.locator('#explore-sets input[type="number"]');
            for (let s = 0; s < state.weights.length; ++s) {
                await boxes.nth(s).fill(String(state.weights[s]));
            }
            if (state.leftWeights) {
                await page.click('#explore-more');
                await fillSettingWeights(page, 0, state.leftWeights.join(','));
            }
            const floor = page.locator('#explore-floor');
            assert.equal(await floor.getAttribute('data-floor'), state.floor);
            assert.equal(await floor.getAttribute('data-refusal'), state.refusal ?? '');
            const words = await floor.textContent();
            if (state.floorRate !== '-') {
                assert.ok(words.includes(state.floorRate), words);
            }
            if (state.floor === 'at-floor') {
                assert.ok(words.endsWith('（「証明」を参照）。'), words);
            }
            assert.equal(await page.textContent('#explore-theta-text'), state.theta);
            const marks = await page.$$eval('#explore-scale .explore-mark', (lines) => lines.map((line) => Number(line.dataset.rate)));
            assert.deepEqual(marks, viewTable.scaleMarks);
            if (state.proofTotal !== null) {
                const total = await page.$eval('#explore-proof tbody tr:last-child', (row) => row.cells[row.cells.length - 1].textContent);
                assert.equal(total, state.proofTotal);
            } else {
                assert.equal(await page.textContent('#explore-rate'), '-');
            }
            await closePage(page);
        });
    }
});

// The detection model's threshold and best cheat, and the cheat itself: the default
// angles and odd ones, below and above the threshold, with equal setting weights; the
// set weights, which the model does not read, are odd.
const detections = [
    { hash: '#explore=detection&efficiency=0.8', args: ['--efficiency', '0.8'], threshold: '5/6' },
    { hash: '#explore=detection&efficiency=0.9', args: ['--efficiency', '0.9'], threshold: '5/6' },
    { hash: '#explore=detection&efficiency=0.8&angles=0,37,151&w=3,1,0,2,0,1,5,1', args: ['--efficiency', '0.8', '--angles', '0,37,151'], threshold: '0.895' },
    { hash: '#explore=detection&efficiency=0.9&angles=0,37,151&w=3,1,0,2,0,1,5,1', args: ['--efficiency', '0.9', '--angles', '0,37,151'], threshold: '0.895' },
];

// Where the threshold's mark stands on the slider, as a share of the thumb's run.
const markShare = (page) =>
    page.evaluate(() => {
        const input = document.getElementById('explore-efficiency').getBoundingClientRect();
        const mark = document.querySelector('.explore-threshold').getBoundingClientRect();
        return (mark.left + mark.width / 2 - input.left - 8) / (input.width - 16);
    });

describe('the detection model', () => {
    for (const c of detections) {
        test(`${c.hash}: the threshold, the best cheat rate and the cheat of zavav-cli explore predict`, async () => {
            const page = await openExplorer(c.hash);
            const expected = JSON.parse(cliText(['explore', 'predict', '--model', 'detection', ...c.args, '--json']));
            const shown = JSON.parse(await page.textContent('#explore-json'));
            // The WebAssembly build's cheat, part for part and weight for weight.
            assert.deepEqual(shown.strategy, expected.strategy);
            assert.ok(shown.strategy.length > 0);
            for (const key of ['threshold', 'bestCheatRate', 'fakesQuantumTable', 'unlikeRate']) {
                assert.equal(shown[key], expected[key], key);
            }
            assert.equal(await page.textContent('#explore-threshold-text'), `しきい値 ${c.threshold}`);
            const words = await page.textContent('#explore-cheat-text');
            assert.ok(words.includes(`ごまかしの最低の割合 ${expected.bestCheatRate.toFixed(4)}`), words);
            assert.ok(words.includes(`しきい値 ${c.threshold}`), words);
            assert.equal(words.includes('以下なので'), expected.fakesQuantumTable, words);
            // The mark at the threshold's place on the slider (0.001 to 1).
            const share = await markShare(page);
            assert.ok(Math.abs(share - (expected.threshold - 0.001) / 0.999) < 0.01, `the mark at ${share}`);
            // The chart: the threshold, and the current η with the engine's rate there.
            const chart = '#explore-cheat';
            assert.equal(Number(await page.getAttribute(`${chart} .explore-cheat-threshold`, 'data-threshold')), expected.threshold);
            assert.equal(Number(await page.getAttribute(`${chart} .explore-cheat-point`, 'data-efficiency')), expected.efficiency);
            assert.equal(Number(await page.getAttribute(`${chart} .explore-cheat-point`, 'data-rate')), expected.bestCheatRate);
            assert.ok((await page.textContent(`${chart} .explore-cheat-legend`)).endsWith(expected.bestCheatRate.toFixed(4)));
            await closePage(page);
        });
    }

    test('η moves the marks along the same curve; the angles draw another, and move the threshold', async () => {
        const page = await openExplorer('#explore=detection&efficiency=0.9');
        const curve = () => page.getAttribute('#explore-cheat .explore-cheat-curve', 'd');
        const before = await curve();
        // Beside it, the floor with every pair of settings counted equally often: every
        // point but η = 0, where nothing is counted.
        const equal = await page.getAttribute('#explore-cheat .explore-cheat-equal-curve', 'd');
        assert.equal(equal.split(/[ML]/).length, before.split(/[ML]/).length - 1);
        assert.notEqual(equal, before);
        const setEfficiency = (value) =>
            page.$eval(
                '#explore-efficiency',
                (input, v) => {
                    input.value = v;
                    input.dispatchEvent(new Event('input'));
                },
                value,
            );
        await setEfficiency('0.6');
        const expected = JSON.parse(cliText(['explore', 'predict', '--model', 'detection', '--efficiency', '0.6', '--json']));
        assert.equal(Number(await page.getAttribute('#explore-cheat .explore-cheat-point', 'data-rate')), expected.bestCheatRate);
        assert.ok(Math.abs(expected.bestCheatRate - 3 / 13) < 1e-12);
        assert.equal(await page.textContent('#explore-efficiency-text'), `η = 0.600、数えた試行 ${expected.counted.toFixed(4)}、その中の異スピンの割合 ${expected.unlikeRate.toFixed(4)}`);
        assert.equal(await curve(), before);
        const share = await markShare(page);
        await page.fill('#explore-angles label:nth-child(2) input', '50');
        assert.notEqual(await curve(), before);
        const moved = JSON.parse(cliText(['explore', 'predict', '--model', 'detection', '--efficiency', '0.6', '--angles', '0,50,240', '--json']));
        assert.equal(Number(await page.getAttribute('#explore-cheat .explore-cheat-threshold', 'data-threshold')), moved.threshold);
        assert.equal(await page.textContent('#explore-threshold-text'), 'しきい値 0.943');
        assert.ok((await markShare(page)) > share + 0.05, 'the mark moved up with the threshold');
        // The lowest efficiency the slider takes.
        await setEfficiency('0.001');
        assert.match(await page.textContent('#explore-efficiency-text'), /^η = 0\.001、/);
        await closePage(page);
    });
});

// The simulation as the tool runs it; the dialog's model runs whole runs of 1000.
const simulations = [
    { hash: '#explore=sets&w=0,1,1,1,0,1,1,1', trials: '1000000', seed: '20261215', args: ['--model', 'sets', '--weights', '0,1,1,1,0,1,1,1'] },
    { hash: '#explore=detection&efficiency=0.6', trials: '50000', seed: '18446744073709551615', args: ['--model', 'detection', '--efficiency', '0.6'] },
    { hash: '#explore=quantum&angles=0,60,120', trials: '1000', seed: '0', args: ['--model', 'quantum', '--angles', '0,60,120'] },
    { hash: '#explore=dialog&model=hidden&sets=excluded', trials: '4500', seed: '4294967297', args: ['--model', 'dialog', '--dialog-model', 'hidden', '--sets', 'excluded'] },
];

describe('a seeded simulation', () => {
    for (const c of simulations) {
        test(`${c.hash}, ${c.trials} trials, seed ${c.seed}: the counts of zavav-cli explore simulate`, async () => {
            const page = await openExplorer(c.hash);
            await page.fill('#explore-trials', c.trials);
            await page.fill('#explore-seed', c.seed);
            await page.click('#explore-run');
            await page.waitForFunction(() => document.getElementById('explore-simulation-json').textContent !== '', null, { timeout: 60000 });
            const expected = cliText(['explore', 'simulate', ...c.args, '--trials', c.trials, '--seed', c.seed, '--threads', '1', '--json']);
            assert.equal(await page.textContent('#explore-simulation-json'), expected);
            const shown = await page.getAttribute('#explore-status', 'data-milliseconds');
            const milliseconds = Number(shown);
            assert.ok(shown !== null && shown !== '' && Number.isFinite(milliseconds) && milliseconds >= 0,
                `data-milliseconds "${shown}"`);
            if (c.trials === '1000000') {
                console.log(`# ${c.trials} trials in the browser's worker: ${milliseconds.toFixed(0)} ms`);
            }
            // The pair table shows the counts beside the prediction.
            const counts = JSON.parse(expected);
            assert.match(await page.textContent('#explore-pairs tbody tr:nth-child(1) td:nth-child(2)'), new RegExp(`${counts.pairTrials[0][0].toLocaleString('ja-JP')} 試行`));
            await closePage(page);
        });
    }

    test('numbers it cannot take are refused, saying why', async () => {
        const page = await openExplorer('#explore=quantum');
        await page.fill('#explore-trials', '999');
        await page.click('#explore-run');
        assert.match(await page.textContent('#explore-status'), /^試行回数: '999' は範囲外です/);
        await page.fill('#explore-trials', '1000');
        await page.fill('#explore-seed', '18446744073709551616');
        await page.click('#explore-run');
        assert.match(await page.textContent('#explore-status'), /^シード: /);
        assert.equal(await page.textContent('#explore-simulation-json'), '');
        await closePage(page);
    });

    test('a long simulation can be stopped, and the page keeps answering meanwhile', async () => {
        const page = await openExplorer('#explore=quantum');
        await page.fill('#explore-trials', '1000000000');
        await page.fill('#explore-seed', '1');
        await page.click('#explore-run');
        assert.equal(await page.isEnabled('#explore-stop'), true);
        await page.selectOption('#explore-model', 'sets');
        assert.equal(await page.textContent('#explore-rate'), '0.555556');
        await page.click('#explore-stop');
        assert.equal(await page.isDisabled('#explore-stop'), true);
        assert.equal(await page.textContent('#explore-simulation-json'), '');
        await closePage(page);
    });
});

// The comparison's bars: the state's own rate, the three reference rates and the main
// window's two models with its set choice, each the tool's figure.
const comparisons = [
    { hash: '#explore=sets&w=1,0,0,0,0,0,0,0.25', args: ['--model', 'sets', '--weights', '1,0,0,0,0,0,0,0.25'], sets: 'excluded' },
    { hash: '#sets=all&explore=quantum&angles=0,45,90&left-weights=1,2,3', args: ['--model', 'quantum', '--angles', '0,45,90', '--left-weights', '1,2,3'], sets: 'all' },
    { hash: '#explore=detection&efficiency=0.5&right-weights=0,1,4', args: ['--model', 'detection', '--efficiency', '0.5', '--right-weights', '0,1,4'], sets: 'excluded' },
];

describe('the comparison', () => {
    for (const c of comparisons) {
        test(`${c.hash}: the bars of zavav-cli explore predict`, async () => {
            const page = await openExplorer(c.hash);
            const rateOf = (args) => JSON.parse(cliText(['explore', 'predict', ...args, '--json'])).unlikeRate;
            const expected = [
                ['shown', rateOf(c.args)],
                ['floor', 5 / 9],
                ['all-sets', 2 / 3],
                ['quantum', 1 / 2],
                ['dialog-hidden', rateOf(['--model', 'dialog', '--dialog-model', 'hidden', '--sets', c.sets])],
                ['dialog-quantum', rateOf(['--model', 'dialog', '--dialog-model', 'quantum'])],
            ];
            const bars = await page.$$eval('#explore-bars [role="listitem"]', (items) =>
                items.map((item) => ({
                    kind: item.dataset.kind,
                    rate: Number(item.dataset.rate),
                    value: item.querySelector('.explore-bar-value').textContent,
                    name: item.querySelector('.explore-bar-label').textContent,
                    width: parseFloat(item.querySelector('.explore-bar-fill').style.width),
                })),
            );
            assert.deepEqual(
                bars.map(({ kind, rate }) => [kind, rate]),
                expected,
            );
            for (const bar of bars) {
                assert.equal(bar.value, bar.rate.toFixed(6), bar.kind);
                // The style keeps a few decimals of the percentage.
                assert.ok(Math.abs(bar.width - bar.rate * 100) < 1e-3, `${bar.kind} drawn ${bar.width}% long`);
            }
            const model = await page.$eval('#explore-model', (select) => select.options[select.selectedIndex].textContent);
            assert.equal(bars[0].name, model);
            assert.equal(bars[1].name, '下限 5/9');
            await closePage(page);
        });
    }
});

// The settings' chances on each side, behind the "More" button: the prediction, the
// floor and the link follow them, as the tool's --left-weights and --right-weights.
const settingWeights = [
    { hash: '#explore=sets', args: ['--model', 'sets'], left: '1,2,3', right: '3,0,1' },
    { hash: '#explore=quantum&angles=0,45,90', args: ['--model', 'quantum', '--angles', '0,45,90'], left: '0,0,1', right: '1,1,0.5' },
    { hash: '#explore=detection&efficiency=0.7', args: ['--model', 'detection', '--efficiency', '0.7'], left: '2,1,1', right: '1,1,1' },
];

async function fillSettingWeights(page, side, weights) {
    const boxes = page.locator(`#explore-setting-weights tbody tr:nth-child(${side + 1}) input`);
    const values = weights.split(',');
    for (let k = 0; k < values.length; ++k) {
        await boxes.nth(k).fill(values[k]);
    }
}

describe("the settings' chances", () => {
    test('the button shows and hides them, from the keyboard too, and says which it does', async () => {
        const page = await openExplorer('#explore=sets');
        const more = page.locator('#explore-more');
        assert.equal(await more.getAttribute('aria-expanded'), 'false');
        assert.equal(await page.isVisible('#explore-setting-weights'), false);
        assert.equal(await more.textContent(), '詳細 >>');
        await more.focus();
        await page.keyboard.press('Enter');
        assert.equal(await more.getAttribute('aria-expanded'), 'true');
        assert.equal(await page.isVisible('#explore-setting-weights'), true);
        assert.equal(await more.textContent(), '詳細 <<');
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), '左の観測方法 1 の重み');
        await page.keyboard.press('Shift+Tab');
        await page.keyboard.press('Space');
        assert.equal(await more.getAttribute('aria-expanded'), 'false');
        assert.equal(await page.isVisible('#explore-setting-weights'), false);
        await closePage(page);
    });

    for (const c of settingWeights) {
        test(`${c.hash}, left ${c.left}, right ${c.right}: the prediction of zavav-cli explore predict`, async () => {
            const page = await openExplorer(c.hash);
            const scanLine = () => page.getAttribute('#explore-scan .explore-local', 'd');
            const equalScan = await scanLine();
            await page.click('#explore-more');
            await fillSettingWeights(page, 0, c.left);
            await fillSettingWeights(page, 1, c.right);
            const expectedText = cliText(['explore', 'predict', ...c.args, '--left-weights', c.left, '--right-weights', c.right, '--json']);
            const expected = JSON.parse(expectedText);
            assert.equal(await page.textContent('#explore-json'), expectedText);
            assert.equal(await page.textContent('#explore-rate'), expected.unlikeRate.toFixed(6));
            // The floor is the best local rate for these chances.
            const floor = await page.textContent('#explore-floor');
            assert.ok(floor.includes(expected.bestLocalRate.toFixed(4)), floor);
            assert.notEqual(expected.bestLocalRate.toFixed(4), '0.5556', 'chances that move the floor');
            // The scan is drawn for these chances.
            assert.notEqual(await scanLine(), equalScan);
            // The link gives the same state back, the chances shown.
            await page.click('#explore-share');
            const link = new URL(await page.inputValue('#explore-link'));
            const again = await openExplorer(link.hash);
            assert.equal(await again.textContent('#explore-json'), expectedText, link.hash);
            assert.equal(await again.getAttribute('#explore-more', 'aria-expanded'), 'true');
            await closePage(again);
            await closePage(page);
        });
    }

    test("a side's chances all 0 are refused, as the tool refuses them", async () => {
        const page = await openExplorer('#explore=quantum');
        await page.click('#explore-more');
        await fillSettingWeights(page, 1, '0,0,0');
        assert.equal(await page.getAttribute('#explore-floor', 'data-floor'), 'weights-all-zero');
        assert.equal(await page.getAttribute('#explore-floor', 'data-refusal'), 'right-weights');
        assert.equal(await page.textContent('#explore-rate'), '-');
        assert.equal(await page.locator('#explore-bars [role="listitem"]').count(), 0);
        // The dialog's model reads no chances: it is shown as ever (the scan, which
        // cannot take them, without curves).
        await page.selectOption('#explore-model', 'dialog');
        assert.equal(await page.textContent('#explore-json'), cliText(['explore', 'predict', '--model', 'dialog', '--dialog-model', 'hidden', '--sets', 'excluded', '--json']));
        assert.equal(await page.getAttribute('#explore-scan .explore-quantum', 'd'), '');
        await page.selectOption('#explore-model', 'quantum');
        await fillSettingWeights(page, 1, '0,0,2');
        assert.equal(await page.textContent('#explore-json'), cliText(['explore', 'predict', '--model', 'quantum', '--right-weights', '0,0,2', '--json']));
        await closePage(page);
    });
});

// The short simulation after each change: the trials the desktop window takes and the
// seed in the box, the counts of `zavav-cli explore simulate`.
const followUps = [
    { hash: '#explore=sets&w=0,1,1,1,0,1,1,1', seed: '20261215', args: ['--model', 'sets', '--weights', '0,1,1,1,0,1,1,1'] },
    { hash: '#explore=detection&efficiency=0.6&left-weights=1,0,2', seed: '18446744073709551615', args: ['--model', 'detection', '--efficiency', '0.6', '--left-weights', '1,0,2'] },
    { hash: '#explore=dialog&model=hidden&sets=all', seed: '7', args: ['--model', 'dialog', '--dialog-model', 'hidden', '--sets', 'all'] },
];

const followUpJson = (args, seed) => cliText(['explore', 'simulate', ...args, '--trials', '100000', '--seed', seed, '--threads', '1', '--json']);

async function waitForFollowUp(page, expected) {
    await page.waitForFunction((json) => document.getElementById('explore-follow-json').textContent === json, expected, { timeout: 60000 });
}

describe('the simulation after each change', () => {
    for (const c of followUps) {
        test(`${c.hash}, seed ${c.seed}: the counts of zavav-cli explore simulate, 100000 trials`, async () => {
            const page = await openExplorer(c.hash);
            await page.fill('#explore-seed', c.seed);
            const expected = followUpJson(c.args, c.seed);
            await waitForFollowUp(page, expected);
            const counts = JSON.parse(expected);
            const line = await page.textContent('#explore-follow');
            assert.equal(line, `シミュレーション（${counts.trials.toLocaleString('ja-JP')} 試行）: ${counts.unlikeRate.toFixed(6)}`);
            assert.equal(await page.getAttribute('#explore-follow', 'aria-label'), line);
            assert.equal(await page.getAttribute('#explore-follow', 'aria-live'), 'polite');
            assert.equal(Number(await page.getAttribute('#explore-follow', 'data-rate')), counts.unlikeRate);
            // Its counts in the pair table, beside the prediction.
            assert.match(await page.textContent('#explore-pairs tbody tr:nth-child(1) td:nth-child(2)'), new RegExp(`${counts.pairTrials[0][0].toLocaleString('ja-JP')} 試行`));
            await closePage(page);
        });
    }

    test('changes in quick succession: an older figure is never shown, the newest state wins', async () => {
        const page = await openExplorer('#explore=quantum', { locale: 'en-US' });
        await page.fill('#explore-seed', '99');
        await waitForFollowUp(page, followUpJson(['--model', 'quantum'], '99'));
        await page.click('#explore-more');
        const boxes = page.locator('#explore-setting-weights tbody tr:nth-child(1) input');
        for (const weight of ['2', '3', '4', '5']) {
            // The change clears the figure at once, in the same task.
            const left = await boxes.first().evaluate((box, value) => {
                box.value = value;
                box.dispatchEvent(new Event('input'));
                return document.getElementById('explore-follow').textContent;
            }, weight);
            assert.equal(left, '');
        }
        const expected = followUpJson(['--model', 'quantum', '--left-weights', '5,1,1'], '99');
        await waitForFollowUp(page, expected);
        assert.match(await page.textContent('#explore-follow'), /^Simulated \(100,000 trials\): 0\.\d{6}$/);
        await closePage(page);
    });
});

describe('loading', () => {
    test('without an explorer link the engine loads when the panel comes near, then follows the dialog', async () => {
        // A short screen: the panel is far below it.
        const context = await browser.newContext({ locale: 'ja-JP', viewport: { width: 1200, height: 200 } });
        const page = await context.newPage();
        page.errors = [];
        page.on('pageerror', (error) => page.errors.push(error));
        await page.goto(`${site.url}#model=quantum`);
        await page.waitForSelector('html[data-ready="1"]', { state: 'attached' });
        assert.equal(await page.evaluate(() => typeof createZavavExplore), 'undefined', 'nothing loaded yet');
        await page.locator('#explore').scrollIntoViewIfNeeded();
        await page.waitForSelector('#explore[data-ready="1"]', { state: 'attached' });
        await page.selectOption('#explore-model', 'dialog');
        const expected = (model) => cliText(['explore', 'predict', '--model', 'dialog', '--dialog-model', model, '--json']);
        assert.equal(await page.textContent('#explore-json'), expected('quantum'));
        await page.click('#model-hidden');
        assert.equal(await page.textContent('#explore-json'), expected('hidden'));
        await closePage(page);
    });

    test('an explorer link shows the panel', async () => {
        const page = await openExplorer('#explore=quantum');
        assert.equal(await page.locator('#explore h2').isVisible(), true);
        const top = await page.$eval('#explore', (el) => el.getBoundingClientRect().top);
        assert.ok(top >= 0 && top < 640, `the panel starts at ${top}`);
        await closePage(page);
    });
});

describe('at a phone width of 390 px', () => {
    for (const hash of ['#explore=sets', '#explore=detection&efficiency=0.5']) {
        test(`${hash}: nothing of the panel reaches past the page's width`, async () => {
            const page = await openExplorer(hash);
            await page.setViewportSize({ width: 390, height: 800 });
            const overflow = await page.evaluate(() => {
                const width = document.documentElement.clientWidth;
                const wide = [...document.querySelectorAll('#explore *')].filter((el) => {
                    const box = el.getBoundingClientRect();
                    // A wide table scrolls inside its own box.
                    return box.width > 0 && box.right > width + 0.5 && !el.closest('.explore-wide');
                });
                const section = document.getElementById('explore').getBoundingClientRect();
                return { width, section: section.right, wide: wide.map((el) => el.id || el.className || el.tagName) };
            });
            assert.ok(overflow.section <= overflow.width, `the section ends at ${overflow.section}`);
            assert.deepEqual(overflow.wide, []);
            // The two columns stack.
            const side = await page.locator('.explore-side').boundingBox();
            const main = await page.locator('.explore-main').boundingBox();
            assert.ok(main.y >= side.y + side.height, 'the results below the controls');
            await closePage(page);
        });
    }
});

describe('every input of the panel has an accessible name', () => {
    for (const locale of ['ja-JP', 'en-US']) {
        test(locale, async () => {
            const page = await openExplorer('#explore=detection', { locale });
            await page.click('#explore-share');
            // Chromium's own accessibility tree, as a screen reader gets it.
            const cdp = await page.context().newCDPSession(page);
            const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
            const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '#explore input, #explore select, #explore button' });
            assert.ok(nodeIds.length > 30, `${nodeIds.length} controls`);
            const nameless = [];
            for (const nodeId of nodeIds) {
                const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
                const node = nodes[0];
                if (!node.ignored && !(node.name?.value ?? '').trim()) {
                    const { node: described } = await cdp.send('DOM.describeNode', { nodeId });
                    nameless.push(`${described.localName} ${described.attributes.join(' ')}`);
                }
            }
            assert.deepEqual(nameless, []);
            // The drawn views are pictures named in the page's language.
            const pictures = await page.$$eval('#explore svg', (views) => views.map((view) => [view.id, view.getAttribute('role'), view.getAttribute('aria-label') ?? '']));
            assert.ok(pictures.some(([id]) => id === 'explore-cheat'));
            for (const [id, role, label] of pictures) {
                assert.equal(role, 'img', id);
                assert.ok(label.trim(), `${id} has no name`);
                assert.equal(/[\u3000-\u9fff]/.test(label), locale === 'ja-JP', `${id}: ${label}`);
            }
            assert.equal(await page.textContent('#explore-threshold-text'), locale === 'ja-JP' ? 'しきい値 5/6' : 'Threshold 5/6');
            await closePage(page);
        });
    }
});

// The two-setting experiment in the page's module: its prediction and a seeded
// simulation are those of `zavav-cli explore chsh`, byte for byte, so the WebAssembly
// engine draws what the native one draws.
const chshStates = [
    { model: 'quantum', modelPlace: 0, args: [] },
    { model: 'quantum', modelPlace: 0, angles: [13.5, -250, 400.25, 89.9], args: ['--angles', '13.5,-250,400.25,89.9'] },
    { model: 'sets', modelPlace: 1, strategies: [3, 0, 1, 0, 0, 2, 0, 0, 0, 0, 5, 0, 1, 0, 0, 4], leftWeights: [1, 3], args: ['--model', 'sets', '--weights', '3,0,1,0,0,2,0,0,0,0,5,0,1,0,0,4', '--left-weights', '1,3'] },
    { model: 'source-aware', modelPlace: 4, args: ['--model', 'source-aware'] },
    { model: 'detection', modelPlace: 5, efficiency: 0.9, args: ['--model', 'detection', '--efficiency', '0.9'] },
];

describe('the two-setting experiment in WebAssembly', () => {
    for (const c of chshStates) {
        test(`${c.args.join(' ') || 'the defaults'}: the prediction and counts of zavav-cli explore chsh`, async () => {
            const page = await openExplorer('#explore=quantum');
            const trials = '100003';
            const seed = '18446744073709551615';
            const got = await page.evaluate(
                async ({ c, trials, seed }) => {
                    const engine = await createZavavExplore();
                    engine._zavav_chsh_set_model(c.modelPlace);
                    (c.angles ?? []).forEach((angle, k) => engine._zavav_chsh_set_angle(k, angle));
                    (c.leftWeights ?? []).forEach((w, k) => engine._zavav_chsh_set_setting_weight(0, k, w));
                    if (c.strategies) {
                        c.strategies.forEach((w, n) => engine._zavav_chsh_set_strategy_weight(n, w));
                    }
                    if (c.efficiency !== undefined) {
                        engine._zavav_chsh_set_efficiency(c.efficiency);
                    }
                    for (const [text, read] of [
                        [trials, engine._zavav_chsh_read_trials],
                        [seed, engine._zavav_chsh_read_seed],
                    ]) {
                        putText(engine, text);
                        if (read()) {
                            return null;
                        }
                    }
                    return {
                        prediction: takeText(engine, engine._zavav_chsh_predict()),
                        simulation: takeText(engine, engine._zavav_chsh_simulate()),
                    };
                },
                { c, trials, seed },
            );
            assert.ok(got, 'the trials and seed were read');
            assert.equal(got.prediction, cliText(['explore', 'chsh', 'predict', ...c.args, '--json']));
            assert.equal(got.simulation, cliText(['explore', 'chsh', 'simulate', ...c.args, '--trials', trials, '--seed', seed, '--threads', '1', '--json']));
            await closePage(page);
        });
    }

    test('a refused state gives the engine’s line, not figures', async () => {
        const page = await openExplorer('#explore=quantum');
        const got = await page.evaluate(async () => {
            const engine = await createZavavExplore();
            engine._zavav_chsh_set_model(1);
            for (let n = 0; n < 16; ++n) {
                engine._zavav_chsh_set_strategy_weight(n, 0);
            }
            const size = engine._zavav_chsh_predict();
            return { size, text: takeText(engine, -size) };
        });
        assert.ok(got.size < 0);
        assert.equal(got.text, 'the strategy weights must not all be 0');
        await closePage(page);
    });
});
