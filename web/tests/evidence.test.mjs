// The evidence panel in a real browser: Delft's table and the other tests' figures are
// those of `zavav-cli evidence --json`, the two-setting experiment's S that of
// `zavav-cli explore chsh predict`; luck's chart gives the binomial tail and its
// histogram runs seeded in a worker; the panel fits a phone, every control is reached
// by the keyboard and named, and the link and the address open it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browser, cliJson, cliText, openPage, site, useSiteAndBrowser } from './harness.mjs';

useSiteAndBrowser();

async function openEvidence(hash = '#evidence', options) {
    const page = await openPage(browser, `${site.url}${hash}`, options);
    await page.waitForSelector('#evidence[data-ready="1"]', { state: 'attached' });
    return page;
}

async function closePage(page) {
    assert.deepEqual(page.errors, [], 'the page threw');
    assert.deepEqual(page.consoleErrors ?? [], [], 'the browser complained');
    await page.context().close();
}

const records = () => cliJson(['evidence']).experiments;

// E, alike and unlike from a record's counts, as the guide works them out.
function workedOut(count) {
    const alike = count['++'] + count['--'];
    const unlike = count['+-'] + count['-+'];
    const wins = count.left === 1 && count.right === 1 ? unlike : alike;
    return { trials: alike + unlike, alike, unlike, correlation: (alike - unlike) / (alike + unlike), wins };
}

describe("Delft's table", () => {
    test('S, each E and the wins are those of zavav-cli evidence', async () => {
        const page = await openEvidence();
        const delft = records().find((r) => r.counts !== null);
        const s = await page.textContent('#evidence-delft-s');
        assert.match(s, /^\d\.\d{4,}$/);
        assert.equal(s, delft.S.toFixed(4));
        const rows = await page.$$eval('#evidence-table tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((cell) => cell.textContent)));
        assert.equal(rows.length, delft.counts.length);
        delft.counts.forEach((count, i) => {
            const want = workedOut(count);
            const row = rows[i];
            assert.equal(row[0], `(${count.left}, ${count.right})`);
            assert.deepEqual(row.slice(1, 5).map(Number), [count['++'], count['+-'], count['-+'], count['--']]);
            assert.deepEqual(row.slice(5, 8).map(Number), [want.trials, want.alike, want.unlike]);
            assert.equal(row[8], want.correlation.toFixed(4), `E at ${row[0]}`);
            assert.equal(Number(row[9]), want.wins, `wins at ${row[0]}`);
        });
        assert.equal(Number(await page.textContent('#evidence-wins')), delft.wins);
        assert.equal(Number(await page.textContent('#evidence-trials')), delft.trials);
        // The lines that work it out end in the same S and wins.
        const lines = await page.$$eval('#evidence-lines li', (items) => items.map((li) => li.textContent));
        assert.ok(lines.some((line) => line.includes(`= ${delft.S.toFixed(4)} ±`)), lines.join('\n'));
        assert.ok(lines.some((line) => line.includes(`${delft.wins} 回`) && line.includes(`${delft.trials} 回中`)), lines.join('\n'));
        // The tail bound beside the paper's P, and the paper cited.
        assert.equal(Number(await page.getAttribute('#evidence-tail', 'data-tail')), delft.localTail);
        assert.match(await page.textContent('#evidence-tail'), /P\(X ≥ 196\) = 0\.0391/);
        assert.match(await page.textContent('#evidence-paper-p'), /P ≤ 0\.039/);
        assert.ok((await page.textContent('#evidence-citation')).startsWith(delft.source.paper.split(', doi:')[0]));
        assert.equal(await page.getAttribute('#evidence-citation a', 'href'), `https://doi.org/${delft.source.doi}`);
        assert.ok((await page.textContent('#evidence-counts-source')).includes(delft.source.counts));
        await closePage(page);
    });

    test("the other tests' published figures and sources", async () => {
        const page = await openEvidence('#evidence', { locale: 'en-US' });
        const others = records().filter((r) => r.counts === null);
        const rows = await page.$$eval('#evidence-others tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((cell) => cell.textContent)));
        assert.equal(rows.length, others.length);
        others.forEach((record, i) => {
            const [name, inequality, figures, source] = rows[i];
            assert.equal(name, `${record.place} ${record.year}`);
            assert.equal(inequality, record.inequality);
            if (record.published.S !== null) {
                assert.ok(figures.includes(`S = ${record.published.S} ± ${record.published.SError}`), figures);
            }
            const [mantissa, exponent] = record.published.P.toExponential().split('e');
            assert.ok(figures.includes(`${mantissa} × 10`), figures);
            assert.ok(figures.includes(exponent.replace('-', '⁻').replace(/\d/g, (d) => '⁰¹²³⁴⁵⁶⁷⁸⁹'[d])), figures);
            assert.ok(source.includes(record.source.doi), source);
        });
        await closePage(page);
    });
});

describe('the two-setting experiment', () => {
    const s = (page) => page.getAttribute('#evidence-chsh-s', 'data-s').then(Number);

    test('S at the defaults is 2√2, beyond every local model, and follows the angles and the model', async () => {
        const page = await openEvidence();
        assert.equal(await page.textContent('#evidence-chsh-s'), '2.8284');
        assert.ok(Math.abs((await s(page)) - 2 * Math.SQRT2) < 1e-12);
        assert.equal(await s(page), cliJson(['explore', 'chsh', 'predict']).S);
        assert.match(await page.textContent('#evidence-chsh-standing'), /^\|S\| > 2/);
        const pointer = Number(await page.getAttribute('.evidence-gauge-pointer', 'data-value'));
        assert.ok(Math.abs(pointer - 2 * Math.SQRT2) < 1e-12);
        const marks = await page.$$eval('.evidence-gauge-mark', (lines) => lines.map((line) => Number(line.dataset.value)));
        assert.deepEqual(marks, [2, 2 * Math.SQRT2]);

        const angles = page.locator('#evidence-chsh-angles input');
        for (const [k, angle] of [[1, '60'], [2, '210'], [3, '150']]) {
            await angles.nth(k).fill(angle);
        }
        assert.equal(await s(page), cliJson(['explore', 'chsh', 'predict', '--angles', '0,60,210,150']).S);
        await page.click('#evidence-chsh-preset');
        assert.equal(await page.textContent('#evidence-chsh-s'), '2.8284');

        // The eight strategies at S = 2: the local bound exactly.
        assert.equal(await page.isVisible('#evidence-chsh-efficiency'), false, 'η only for the detection model');
        await page.selectOption('#evidence-chsh-model', 'sets');
        assert.equal(await s(page), 2);
        assert.match(await page.textContent('#evidence-chsh-standing'), /^\|S\| = 2/);
        await page.selectOption('#evidence-chsh-model', 'detection');
        assert.equal(await page.isVisible('#evidence-chsh-efficiency'), true);
        await page.$eval('#evidence-chsh-efficiency', (input) => {
            input.value = '0.9';
            input.dispatchEvent(new Event('input'));
        });
        assert.equal(await s(page), cliJson(['explore', 'chsh', 'predict', '--model', 'detection', '--efficiency', '0.9']).S);
        // The detection model is local: both lines say when the local bounds hold.
        assert.match(await page.textContent('#evidence-chsh-standing'), /^\|S\| > 2：観測方法が自由に選ばれ、検出器が必ず反応するとき/);
        assert.match(await page.textContent('#evidence-chsh-wins'), /検出器が必ず反応するとき、局所モデルは多くて 0\.7500/);
        await closePage(page);
    });

    // An angle the tool's --angles would refuse is refused in its box, in the tool's
    // words in either language: no S of the earlier angle stays. A number written out
    // in full is an angle, however small.
    const angles = [
        { typed: '1e309', ja: "A1: '1e309' は数ではありません", en: "A1: '1e309' is not a number" },
        { typed: '90°', ja: "A1: '90°' は数ではありません", en: "A1: '90°' is not a number" },
        { typed: '', ja: "A1: '' は数ではありません", en: "A1: '' is not a number" },
        { typed: `1${'0'.repeat(309)}`, ja: `A1: '1${'0'.repeat(199)}…' は範囲外です (-1.79769e+308 から 1.79769e+308 まで)`, en: `A1: '1${'0'.repeat(199)}…' is out of range (-1.79769e+308 to 1.79769e+308)` },
        { typed: `0.${'0'.repeat(319)}1`, S: cliJson(['explore', 'chsh', 'predict', '--angles', `0,0.${'0'.repeat(319)}1,225,135`]).S },
    ];
    for (const c of angles) {
        test(`an angle box given '${c.typed.slice(0, 12)}' ${c.ja ? 'refuses it' : 'takes it'}`, async () => {
            const page = await openEvidence();
            const box = page.locator('#evidence-chsh-angles input').nth(1);
            await box.fill(c.typed);
            if (c.ja) {
                assert.equal(await page.textContent('#evidence-chsh-standing'), c.ja);
                assert.equal(await page.textContent('#evidence-chsh-s'), '-');
                assert.equal(await box.getAttribute('aria-invalid'), 'true');
                await page.click('#lang');
                assert.equal(await page.textContent('#evidence-chsh-standing'), c.en);
                await page.click('#lang');
                await box.fill('90');
                assert.equal(await box.getAttribute('aria-invalid'), 'false');
                assert.equal(await page.textContent('#evidence-chsh-s'), '2.8284');
            } else {
                assert.equal(await s(page), c.S);
                assert.equal(await box.getAttribute('aria-invalid'), 'false');
            }
            await closePage(page);
        });
    }
});

describe('could luck explain it?', () => {
    const tail = async (page) => Number(await page.getAttribute('#evidence-luck-tail', 'data-tail'));

    test('the binomial tail is 0.0391 at 245 trials and shrinks with more', async () => {
        const page = await openEvidence();
        assert.equal(await page.inputValue('#evidence-luck-trials'), '245');
        assert.equal((await tail(page)).toFixed(4), '0.0391');
        assert.equal(await tail(page), records()[0].localTail);
        assert.match(await page.textContent('#evidence-luck-tail'), /^P\(X ≥ 196\) = 0\.0391/);
        assert.match(await page.getAttribute('#evidence-luck-chart', 'aria-label'), /0\.0391/);
        let before = await tail(page);
        for (const [trials, mark] of [
            ['1000', '800'],
            ['10000', '8000'],
        ]) {
            await page.selectOption('#evidence-luck-trials', trials);
            assert.equal(await page.getAttribute('#evidence-luck-tail', 'data-trials'), trials);
            assert.equal(await page.getAttribute('#evidence-luck-tail', 'data-mark'), mark);
            const now = await tail(page);
            assert.ok(now > 0 && now < before / 100, `${trials}: ${now} against ${before}`);
            // Written as a power of ten once four decimals say nothing.
            assert.match(await page.textContent('#evidence-luck-tail'), / × 10[⁻⁰-⁹¹²³]+/);
            before = now;
        }
        await closePage(page);
    });

    // Runs to the end and gives the histogram's share at or above Delft's S.
    async function runLuck(page, seed) {
        await page.fill('#evidence-luck-seed', seed);
        await page.click('#evidence-luck-run');
        await page.waitForSelector('#evidence-luck-status[data-done="1"]', { state: 'attached', timeout: 120000 });
        return page.$eval('#evidence-luck-share', (p) => ({ ...p.dataset, text: p.textContent }));
    }

    test('the histogram runs within the budget in a worker and reports its share; a seed repeats it', async () => {
        const page = await openEvidence();
        const first = await runLuck(page, '7');
        // 5 × 10^7 trials at most, in runs of 245.
        assert.equal(Number(first.runs), Math.floor(50000000 / 245));
        const share = Number(first.share);
        assert.ok(share > 0 && share < 1, first.text);
        assert.equal(share, Number(first.atLeast) / Number(first.runs));
        assert.ok(first.text.includes('S ≥ 2.42'), first.text);
        assert.equal(await page.$eval('#evidence-luck-progress', (p) => p.value), 1);
        assert.equal(await page.textContent('#evidence-luck-status'), `${first.runs.replace(/\B(?=(\d{3})+$)/g, ',')} 回の実行（シード 7）`);
        assert.equal(await page.isDisabled('#evidence-luck-stop'), true);
        const again = await runLuck(page, '7');
        assert.deepEqual(again, first);
        const other = await runLuck(page, '8');
        assert.notEqual(other.atLeast, first.atLeast);
        assert.match(await page.getAttribute('#evidence-luck-histogram', 'aria-label'), new RegExp(other.atLeast.replace(/\B(?=(\d{3})+$)/g, ',')));
        // The model with memory reaches Delft's S in about 5 % of its runs (the
        // eight strategies in 2.7 %): 204,081 runs put the share within 0.0005.
        await page.selectOption('#evidence-luck-model', 'memory');
        assert.equal(await page.textContent('#evidence-luck-share'), '', 'the other model\'s runs are gone');
        const memory = await runLuck(page, '7');
        assert.equal(memory.runs, first.runs);
        assert.ok(Math.abs(Number(memory.share) - 0.0497) < 0.003, memory.text);
        assert.ok(Math.abs(Number(first.share) - 0.0268) < 0.003, first.text);
        await closePage(page);
    });

    test('the stop button ends a run part way', async () => {
        const page = await openEvidence('#evidence=10000');
        await page.fill('#evidence-luck-seed', '1');
        // Stopped as the first part's histogram is shown, before the next part's news.
        const stoppedAt = await page.evaluate(
            () =>
                new Promise((resolve) => {
                    const observer = new MutationObserver(() => {
                        observer.disconnect();
                        const progress = document.getElementById('evidence-luck-progress').value;
                        document.getElementById('evidence-luck-stop').click();
                        resolve(progress);
                    });
                    document.getElementById('evidence-luck-run').click();
                    observer.observe(document.getElementById('evidence-luck-share'), { childList: true, characterData: true, subtree: true });
                }),
        );
        assert.ok(stoppedAt > 0 && stoppedAt < 1, `stopped at ${stoppedAt}`);
        assert.equal(await page.textContent('#evidence-luck-status'), '中止しました。');
        assert.equal(await page.isDisabled('#evidence-luck-run'), false);
        assert.equal(await page.getAttribute('#evidence-luck-status', 'data-done'), null);
        await closePage(page);
    });

    // Every way a run ends leaves the bar and the status line true: a run of 10000-trial
    // runs is ended as its first part's histogram is shown, before the next part's news.
    const endings = [
        { way: 'the stop button', end: () => document.getElementById('evidence-luck-stop').click(), status: '中止しました。' },
        { way: 'a new address', end: () => (location.hash = '#evidence=1000'), trials: '1000', status: '' },
        {
            way: 'another choice of trials',
            end: () => {
                const trials = document.getElementById('evidence-luck-trials');
                trials.selectedIndex = 0;
                trials.dispatchEvent(new Event('change'));
            },
            trials: '245',
            status: '',
        },
    ];
    for (const c of endings) {
        test(`a run ended by ${c.way} leaves no progress and says so`, async () => {
            const page = await openEvidence('#evidence=10000');
            await page.fill('#evidence-luck-seed', '1');
            const stoppedAt = await page.evaluate(
                (end) =>
                    new Promise((resolve) => {
                        const observer = new MutationObserver(() => {
                            observer.disconnect();
                            const progress = document.getElementById('evidence-luck-progress').value;
                            new Function(`(${end})()`)();
                            resolve(progress);
                        });
                        document.getElementById('evidence-luck-run').click();
                        observer.observe(document.getElementById('evidence-luck-share'), { childList: true, characterData: true, subtree: true });
                    }),
                c.end.toString(),
            );
            assert.ok(stoppedAt > 0 && stoppedAt < 1, `ended at ${stoppedAt}`);
            if (c.trials) {
                await page.waitForFunction((trials) => document.getElementById('evidence-luck-trials').value === trials, c.trials);
            }
            assert.equal(await page.textContent('#evidence-luck-status'), c.status);
            assert.equal(await page.$eval('#evidence-luck-progress', (p) => p.value), 0);
            assert.equal(await page.isEnabled('#evidence-luck-run'), true);
            assert.equal(await page.isDisabled('#evidence-luck-stop'), true);
            await closePage(page);
        });
    }

    test('a seed the tool would refuse is named, and nothing runs', async () => {
        const page = await openEvidence();
        await page.fill('#evidence-luck-seed', '18446744073709551616');
        await page.click('#evidence-luck-run');
        assert.match(await page.textContent('#evidence-luck-status'), /^シード: /);
        assert.equal(await page.isDisabled('#evidence-luck-stop'), true);
        await closePage(page);
    });
});

describe('the link and the address', () => {
    test("the page's link opens the panel and scrolls it into view", async () => {
        const page = await openPage(browser, `${site.url}#seed=1`);
        await page.click('#panel-links a[href="#evidence"]');
        await page.waitForSelector('#evidence[data-ready="1"]', { state: 'attached' });
        await page.waitForFunction(() => Math.abs(document.getElementById('evidence').getBoundingClientRect().top) < 2);
        await closePage(page);
    });

    test('#evidence=1000 opens the luck chart at 1000 trials; a value it cannot take is named', async () => {
        const page = await openEvidence('#evidence=1000');
        assert.equal(await page.inputValue('#evidence-luck-trials'), '1000');
        assert.equal(await page.getAttribute('#evidence-luck-tail', 'data-trials'), '1000');
        const top = await page.$eval('#evidence', (el) => el.getBoundingClientRect().top);
        assert.ok(Math.abs(top) < 2, `the panel starts at ${top}`);
        await page.context().close();
        const refused = await openPage(browser, `${site.url}#evidence=500`);
        assert.match(await refused.textContent('#notice'), /evidence=500$/);
        await refused.context().close();
    });
});

describe('at a phone width of 390 px, by keyboard and by name', () => {
    for (const locale of ['ja-JP', 'en-US']) {
        test(`${locale}: nothing reaches past the page's width`, async () => {
            const page = await openEvidence('#evidence', { locale });
            await page.setViewportSize({ width: 390, height: 800 });
            const overflow = await page.evaluate(() => {
                const width = document.documentElement.clientWidth;
                const wide = [...document.querySelectorAll('#evidence *')].filter((el) => {
                    const box = el.getBoundingClientRect();
                    // A wide table scrolls inside its own box.
                    return box.width > 0 && box.right > width + 0.5 && !el.closest('.evidence-wide');
                });
                const boxes = [...document.querySelectorAll('.evidence-wide')].map((el) => el.getBoundingClientRect().right);
                return { width, page: document.documentElement.scrollWidth, boxes, wide: wide.map((el) => el.id || el.className || el.tagName) };
            });
            assert.equal(overflow.page, overflow.width);
            assert.deepEqual(overflow.wide, []);
            assert.ok(overflow.boxes.every((right) => right <= overflow.width), String(overflow.boxes));
            await closePage(page);
        });

        test(`${locale}: Tab reaches every control, each has a name, each chart says its figures`, async () => {
            const page = await openEvidence('#evidence', { locale });
            await page.selectOption('#evidence-chsh-model', 'detection');
            // Every control that can be used now, in the order Tab should reach them.
            const controls = await page.$$eval('#evidence input, #evidence select, #evidence button, #evidence a[href]', (els) =>
                els.filter((el) => !el.disabled && el.getClientRects().length).map((el, i) => (el.dataset.walk = String(i))),
            );
            // From the first, Tab alone goes through them all.
            await page.$eval('#evidence [data-walk="0"]', (el) => el.focus());
            const reached = new Set();
            for (let i = 0; i < controls.length + 4; ++i) {
                reached.add(await page.evaluate(() => document.activeElement?.dataset.walk ?? null));
                await page.keyboard.press('Tab');
            }
            assert.deepEqual(
                controls.filter((walk) => !reached.has(walk)),
                [],
            );

            const cdp = await page.context().newCDPSession(page);
            const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
            const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '#evidence input, #evidence select, #evidence button' });
            const nameless = [];
            for (const nodeId of nodeIds) {
                const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
                if (!nodes[0].ignored && !(nodes[0].name?.value ?? '').trim()) {
                    const { node } = await cdp.send('DOM.describeNode', { nodeId });
                    nameless.push(`${node.localName} ${node.attributes.join(' ')}`);
                }
            }
            assert.deepEqual(nameless, []);
            for (const id of ['evidence-luck-chart', 'evidence-luck-histogram', 'evidence-chsh-gauge']) {
                assert.equal(await page.getAttribute(`#${id}`, 'role'), 'img');
                const label = await page.getAttribute(`#${id}`, 'aria-label');
                assert.equal(/[\u3000-\u9fff]/.test(label), locale === 'ja-JP', `${id}: ${label}`);
            }
            assert.match(await page.getAttribute('#evidence-luck-chart', 'aria-label'), /245.*196.*0\.0391/);
            assert.match(await page.getAttribute('#evidence-chsh-gauge', 'aria-label'), /0\.0000|\d\.\d{4}/);
            await closePage(page);
        });
    }
});

test('the records are the text of zavav-cli evidence --json, byte for byte', async () => {
    const page = await openEvidence();
    const got = await page.evaluate(async () => {
        const engine = await createZavavExplore();
        return takeText(engine, engine._zavav_evidence_records());
    });
    assert.equal(got, cliText(['evidence', '--json']));
    await closePage(page);
});
