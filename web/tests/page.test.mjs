// The web page in a real browser: the same runs, fields and pixels as zavav-cli,
// the dialog's paging and option rules, links that pin a run, and both languages.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, test } from 'node:test';
import {
    browser,
    canvasPicture,
    cliJson,
    cliPicture,
    cliText,
    fields,
    firstDifference,
    openPage,
    site,
    siteFolder,
    useSiteAndBrowser,
} from './harness.mjs';

useSiteAndBrowser();

const linkOf = ({ seed, model, sets }) => `${site.url}#seed=${seed}&model=${model}&sets=${sets}`;
const runArgs = ({ seed, model, sets }) => ['--seed', String(seed), '--model', model, '--sets', sets];

async function pressNext(page, times) {
    for (let i = 0; i < times; ++i) {
        await page.click('#next');
    }
}

// The lab's own workers: the explorer panel below it keeps one of its own.
const isLabWorker = (worker) => worker.url().endsWith('/lab_worker.js');
const labWorkers = (page) => page.workers().filter(isLabWorker);

// Waits until `condition` holds, checking every 20 ms for up to 10 s.
async function until(condition) {
    for (const end = Date.now() + 10000; !condition(); ) {
        assert.ok(Date.now() < end, `timed out waiting for ${condition}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

async function closePage(page) {
    assert.deepEqual(page.errors, [], 'the page threw');
    await page.context().close();
}

describe('a pinned run', () => {
    const cases = [
        { seed: 1, model: 'hidden', sets: 'excluded', page: 0 },
        { seed: 1, model: 'hidden', sets: 'all', page: 5 },
        { seed: 1734220800, model: 'quantum', sets: 'excluded', page: 0 },
        { seed: 4294967295, model: 'quantum', sets: 'all', page: 12 },
        { seed: 20261215, model: 'hidden', sets: 'excluded', page: 33 },
    ];
    for (const c of cases) {
        test(`seed ${c.seed}, ${c.model}, ${c.sets}, page ${c.page}: fields and pixels of zavav-cli`, async () => {
            const page = await openPage(browser, linkOf(c));
            await page.click('#run');
            const expected = cliJson(['run', ...runArgs(c)]);
            const shown = await fields(page);
            for (const id of ['commonCounts', 'measureLCounts', 'measureRCounts', 'unlikeCount', 'unlikeRate']) {
                assert.equal(shown[id], expected[id], id);
            }
            await pressNext(page, c.page);
            assert.equal((await fields(page)).page, String(c.page));
            const difference = firstDifference(await canvasPicture(page), cliPicture([...runArgs(c), '--page', String(c.page)]));
            assert.equal(difference, null);
            await closePage(page);
        });
    }

    test('before the first run the picture is plain white and the fields are empty', async () => {
        const page = await openPage(browser, site.url);
        const picture = await canvasPicture(page);
        assert.equal(picture.width, 1006);
        assert.equal(picture.height, 307);
        assert.ok(picture.data.every((byte) => byte === 255), 'every pixel white');
        assert.deepEqual(await fields(page), {
            page: '0',
            commonCounts: '',
            measureLCounts: '',
            measureRCounts: '',
            unlikeCount: '',
            unlikeRate: '0',
        });
        assert.equal(await page.isDisabled('#prev'), true);
        assert.equal(await page.isDisabled('#next'), true);
        await closePage(page);
    });
});

test('the arrows stop at pages 0 and 33', async () => {
    const run = { seed: 7, model: 'hidden', sets: 'excluded' };
    const page = await openPage(browser, linkOf(run));
    await page.click('#run');
    const first = await canvasPicture(page);
    await page.click('#prev');
    assert.equal((await fields(page)).page, '0');
    assert.equal(firstDifference(await canvasPicture(page), first), null, 'page 0 unchanged');

    await pressNext(page, 34);
    assert.equal((await fields(page)).page, '33');
    const last = cliPicture([...runArgs(run), '--page', '33']);
    assert.equal(firstDifference(await canvasPicture(page), last), null);

    await page.click('#prev');
    assert.equal((await fields(page)).page, '32');
    assert.equal(firstDifference(await canvasPicture(page), cliPicture([...runArgs(run), '--page', '32'])), null);
    await closePage(page);
});

describe('a changed option', () => {
    const cases = [
        { click: '#model-quantum', commonEmptied: true },
        { click: '#sets-all', commonEmptied: false },
    ];
    for (const c of cases) {
        test(`${c.click} disables the arrows until the next run`, async () => {
            const page = await openPage(browser, `${site.url}#seed=3`);
            await page.click('#run');
            const before = await fields(page);
            await pressNext(page, 2);
            assert.equal(await page.isEnabled('#prev'), true);
            await page.click(c.click);
            assert.equal(await page.isDisabled('#prev'), true);
            assert.equal(await page.isDisabled('#next'), true);
            const now = await fields(page);
            assert.equal(now.page, '2', 'the page stays');
            assert.equal(now.unlikeCount, before.unlikeCount, 'the results stay');
            assert.equal(now.commonCounts, c.commonEmptied ? '' : before.commonCounts);
            await page.click('#run');
            assert.equal(await page.isEnabled('#prev'), true);
            assert.equal(await page.isEnabled('#next'), true);
            assert.equal((await fields(page)).page, '0');
            await closePage(page);
        });
    }

    test('back to hidden variables, the common field stays empty until a run', async () => {
        const page = await openPage(browser, `${site.url}#seed=3`);
        await page.click('#run');
        await page.click('#model-quantum');
        await page.click('#model-hidden');
        assert.equal((await fields(page)).commonCounts, '');
        assert.equal(await page.isDisabled('#next'), true);
        await page.click('#run');
        assert.equal((await fields(page)).commonCounts, cliJson(['run', '--seed', '3']).commonCounts);
        await closePage(page);
    });
});

describe('links', () => {
    test('the options start as the link gives them', async () => {
        const page = await openPage(browser, `${site.url}#model=quantum&sets=all`);
        assert.equal(await page.isChecked('#model-quantum'), true);
        assert.equal(await page.isChecked('#sets-all'), true);
        assert.equal(await page.textContent('#notice'), '');
        await closePage(page);
    });

    test('a run on the clock: the shared link reproduces it elsewhere', async () => {
        const page = await openPage(browser, `${site.url}#model=quantum`);
        assert.equal(await page.isDisabled('#share'), true);
        await page.click('#run');
        const shown = await fields(page);
        await page.click('#share');
        const link = await page.inputValue('#share-link');
        const hash = new URLSearchParams(new URL(link).hash.slice(1));
        assert.match(hash.get('seed'), /^\d+$/);
        assert.equal(hash.get('model'), 'quantum');
        assert.equal(hash.get('sets'), 'excluded');
        const expected = cliJson(['run', '--seed', hash.get('seed'), '--model', 'quantum']);
        assert.equal(shown.unlikeCount, expected.unlikeCount);
        assert.equal(shown.measureRCounts, expected.measureRCounts);
        await page.click('#run');
        assert.equal(await page.isVisible('#share-link'), false, 'no stale link after another run');
        await closePage(page);

        const again = await openPage(browser, link);
        await again.click('#run');
        assert.deepEqual(await fields(again), shown);
        await closePage(again);
    });

    test('a new address pins a new run', async () => {
        const page = await openPage(browser, `${site.url}#seed=5`);
        await page.click('#run');
        await page.evaluate(() => {
            location.hash = '#seed=6&model=quantum';
        });
        await page.waitForFunction(() => document.getElementById('model-quantum').checked);
        assert.equal(await page.isDisabled('#next'), true, 'a changed option');
        await page.click('#run');
        assert.equal((await fields(page)).unlikeCount, cliJson(['run', '--seed', '6', '--model', 'quantum']).unlikeCount);
        await closePage(page);
    });

    test('a pinned seed serves every run', async () => {
        const page = await openPage(browser, `${site.url}#seed=99`);
        await page.click('#run');
        const first = await fields(page);
        await page.click('#run');
        assert.deepEqual(await fields(page), first);
        assert.equal(first.unlikeCount, cliJson(['run', '--seed', '99']).unlikeCount);
        await closePage(page);
    });

    // Read by the module as the browser splits an address (web/page_address.cpp,
    // whose native test has the whole table); here, what reaches the notice.
    const unreadable = [
        ['#seed=abc&model=quantum', 'seed=abc'],
        ['#seed=4294967296', 'seed=4294967296'],
        ['#seed=-1&sets=some', 'seed=-1, sets=some'],
        ['#sets=%E3%81%82&seed=%FF', 'sets=あ, seed=\uFFFD'],
        // Shown escaped and cut as the tool's messages show what was typed.
        ['#model=a%00b', 'model=a\\x00b'],
        ['#model=%E2%80%AEtxt&sets=%0A', 'model=\\u202etxt, sets=\\n'],
        [`#seed=${'9'.repeat(100000)}`, `seed=${'9'.repeat(195)}…`],
    ];
    for (const [hash, named] of unreadable) {
        test(`${hash.slice(0, 40)}: the unreadable items are named and left out`, async () => {
            const page = await openPage(browser, `${site.url}${hash}`);
            assert.equal(await page.textContent('#notice'), `リンクの読めない項目を無視しました: ${named}`);
            assert.equal(await page.isChecked('#sets-excluded'), true);
            await page.click('#run');
            assert.match((await fields(page)).unlikeCount, /^\d+$/);
            await closePage(page);
        });
    }

    test('a key given again: the first counts, the others are named', async () => {
        const page = await openPage(browser, `${site.url}#seed=8&model=quantum&seed=9&model=hidden`);
        assert.equal(await page.textContent('#notice'), 'リンクの読めない項目を無視しました: seed=9, model=hidden');
        assert.equal(await page.isChecked('#model-quantum'), true);
        await page.click('#run');
        assert.equal((await fields(page)).unlikeCount, cliJson(['run', '--seed', '8', '--model', 'quantum']).unlikeCount);
        await closePage(page);
    });

    // What the address holds is shown as it is, in both languages: none of
    // String.replace's patterns, nor a %N of the message's own.
    const patterns = ['$&', '$`', "$'", '$$', '$1', '$<x>', '%1', '%2'];
    for (const pattern of patterns) {
        test(`an address holding ${pattern} is named as it is`, async () => {
            const page = await openPage(browser, `${site.url}#model=${encodeURIComponent(pattern)}x`);
            assert.equal(await page.textContent('#notice'), `リンクの読めない項目を無視しました: model=${pattern}x`);
            await page.click('#lang');
            assert.equal(await page.textContent('#notice'), `Ignored what the link could not say: model=${pattern}x`);
            await closePage(page);
        });
    }

    test('an address typed with a $ pattern in it', async () => {
        const page = await openPage(browser, `${site.url}#model=$\`x`);
        assert.equal(await page.textContent('#notice'), 'リンクの読めない項目を無視しました: model=$`x');
        await closePage(page);
    });
});

// The number reader's shared table (tests/number_cases.json), which the native tests
// run too: the page's module must read every row as the native build does.
const numberCases = JSON.parse(readFileSync(new URL('../../tests/number_cases.json', import.meta.url), 'utf8'));

describe('the number reader', () => {
    test('the module reads every decimal of the table as the native build does', async () => {
        const page = await openPage(browser, site.url);
        const read = await page.evaluate(async (rows) => {
            const module = await createZavav();
            return rows.map(({ text, min, max }) => {
                putText(module, text);
                const refused = module._zavav_read_decimal_number(min, max);
                return refused ? { why: takeRefusal(module, refused).en } : { value: module._zavav_decimal() };
            });
        }, numberCases.decimals);
        numberCases.decimals.forEach((row, i) => {
            const shown = row.text.length > 40 ? `${row.text.slice(0, 40)}… (${row.text.length})` : row.text;
            if ('value' in row) {
                assert.deepEqual(read[i], { value: Number(row.value) }, shown);
                assert.ok(!Object.is(read[i].value, -0), `${shown}: -0 reads as 0`);
            } else {
                assert.ok(read[i].why?.startsWith("'") && read[i].why.endsWith(`' ${row.refused}`), `${shown}: ${read[i].why}`);
            }
        });
        await closePage(page);
    });

    test('the module reads every seed of the table as the native build does', async () => {
        const page = await openPage(browser, site.url);
        const read = await page.evaluate(async (rows) => {
            const module = await createZavav();
            return rows.map(({ text }) =>
                [0, 1].map((width) => {
                    putText(module, text);
                    const refused = module._zavav_read_seed(width);
                    return refused ? takeRefusal(module, refused) : { value: takeText(module, module._zavav_number_text()) };
                }),
            );
        }, numberCases.seeds);
        numberCases.seeds.forEach((row, i) => {
            assert.deepEqual(read[i], [row.dialog, row.explorer], row.text);
        });
        await closePage(page);
    });

    // Every seed box refuses the table's rows in the tool's words, in both languages;
    // nothing runs, and what was typed stays in the box.
    const seedBoxes = [
        { hash: '', box: '#lab-seed', run: '#lab-run', status: '#lab-status', width: 'dialog', ja: '最初のシード: ', en: 'First seed: ' },
        { hash: '#explore=quantum', ready: '#explore', box: '#explore-seed', run: '#explore-run', status: '#explore-status', width: 'explorer', ja: 'シード: ', en: 'Seed: ' },
        { hash: '#evidence', ready: '#evidence', box: '#evidence-luck-seed', run: '#evidence-luck-run', status: '#evidence-luck-status', width: 'explorer', ja: 'シード: ', en: 'Seed: ' },
    ];
    for (const c of seedBoxes) {
        test(`${c.box} refuses a seed the tool would refuse, in its words`, async () => {
            const page = await openPage(browser, `${site.url}${c.hash}`);
            if (c.ready) {
                await page.waitForSelector(`${c.ready}[data-ready="1"]`, { state: 'attached' });
            }
            if (c.box === '#lab-seed') {
                await page.fill('#lab-runs', '10');
            }
            for (const row of numberCases.seeds.filter((r) => !('value' in r[c.width]))) {
                await page.fill(c.box, row.text);
                await page.click(c.run);
                assert.equal(await page.textContent(c.status), c.ja + row[c.width].ja);
                assert.equal(await page.inputValue(c.box), row.text);
                assert.equal(await page.isEnabled(c.run), true, 'nothing runs');
                await page.click('#lang');
                assert.equal(await page.textContent(c.status), c.en + row[c.width].en);
                await page.click('#lang');
            }
            await closePage(page);
        });
    }
});

describe('languages', () => {
    // The page's copy of the program's rule for mnemonics, against the table the
    // program is checked against (tests/mnemonic_cases.json).
    test('labels read without their mnemonics as in the program', async () => {
        const table = JSON.parse(readFileSync(new URL('../../tests/mnemonic_cases.json', import.meta.url), 'utf8'));
        const page = await openPage(browser, site.url);
        const read = await page.evaluate((labels) => labels.map(zavavWords.withoutMnemonic), table.cases.map(([label]) => label));
        assert.deepEqual(read, table.cases.map(([, plain]) => plain));
        await closePage(page);
    });

    const japanese = /[\u3040-\u30ff\u3400-\u9fff\uff00-\uffef]/;
    const visibleTexts = (page) =>
        page.evaluate(() =>
            [...document.querySelectorAll('[data-tr]')]
                .filter((el) => el.id !== 'lang')
                .map((el) => el.textContent),
        );

    test('Japanese by default, English for an English browser', async () => {
        const ja = await openPage(browser, site.url, { locale: 'ja-JP' });
        assert.equal(await ja.textContent('#run'), '実行');
        assert.equal(await ja.getAttribute('html', 'lang'), 'ja');
        await closePage(ja);
        const fr = await openPage(browser, site.url, { locale: 'fr-FR' });
        assert.equal(await fr.textContent('#run'), '実行');
        await closePage(fr);
        const en = await openPage(browser, site.url, { locale: 'en-GB' });
        assert.equal(await en.textContent('#run'), 'Run');
        assert.equal(await en.title(), 'Bell Inequality Simulator 1.0');
        await closePage(en);
    });

    test('the switch turns every text to English and back', async () => {
        const page = await openPage(browser, `${site.url}#seed=abc`);
        const original = await visibleTexts(page);
        await page.click('#lang');
        assert.equal(await page.getAttribute('html', 'lang'), 'en');
        const english = await visibleTexts(page);
        for (const text of english) {
            assert.doesNotMatch(text, japanese, `no translation: ${text}`);
        }
        assert.equal(await page.textContent('#lang'), '日本語');
        assert.equal(await page.textContent('#about'), 'About Zavav...');
        assert.match(await page.textContent('#notice'), /^Ignored what the link could not say: seed=abc$/);
        await page.click('#lang');
        assert.deepEqual(await visibleTexts(page), original);
        await closePage(page);
    });

    // The guide beside the page, in the page's language: the help button and F1 open
    // it, and every picture and link within it resolves on the host.
    test('the guide opens in the page\'s language, whole', async () => {
        const page = await openPage(browser, site.url);
        const openGuide = async (how) => {
            const [guide] = await Promise.all([page.context().waitForEvent('page'), how()]);
            await guide.waitForLoadState('load');
            return guide;
        };
        for (const [language, heading, how] of [
            ['ja', japanese, () => page.click('#help')],
            ['en', /^[^\u3040-\u30ff\u3400-\u9fff]*$/, () => page.keyboard.press('F1')],
        ]) {
            if (language === 'en') {
                await page.click('#lang');
            }
            assert.equal(await page.textContent('#help'), language === 'ja' ? 'ヘルプ' : 'Help');
            const guide = await openGuide(how);
            assert.equal(new URL(guide.url()).pathname, new URL(`guide/${language}.html`, site.url).pathname);
            assert.equal(await guide.getAttribute('html', 'lang'), language);
            assert.match(await guide.textContent('h1'), heading);
            const broken = await guide.evaluate(async () => {
                const bad = [...document.images].filter((img) => !img.complete || img.naturalWidth === 0).map((img) => img.src);
                for (const a of document.querySelectorAll('a[href]')) {
                    const url = new URL(a.href);
                    if (url.origin !== location.origin) {
                        continue;
                    }
                    const target = url.pathname === location.pathname ? document : null;
                    if (target && url.hash && !document.getElementById(decodeURIComponent(url.hash.slice(1)))) {
                        bad.push(a.href);
                    } else if (!target && !(await fetch(url)).ok) {
                        bad.push(a.href);
                    }
                }
                return bad;
            });
            assert.deepEqual(broken, []);
            assert.ok((await guide.evaluate(() => document.images.length)) > 0, 'the guide has its pictures');
            await guide.close();
        }
        await closePage(page);
    });

    test('the About box shows the version and the copyright', async () => {
        const page = await openPage(browser, site.url);
        await page.click('#about');
        assert.equal(await page.isVisible('#about-box'), true);
        const text = await page.textContent('#about-box');
        assert.match(text, /Zavav Version 1\.0/);
        assert.match(text, /Copyright/);
        const iconAlpha = await page.$eval('#about-icon', (c) => c.getContext('2d').getImageData(16, 16, 1, 1).data[3]);
        assert.equal(iconAlpha, 255, 'the icon is drawn');
        await page.keyboard.press('Escape');
        assert.equal(await page.isVisible('#about-box'), false);
        await closePage(page);
    });
});

describe('the lab', () => {
    // The batch's JSON as the page shows it.
    async function runBatch(page, { runs, seedFrom }) {
        await page.fill('#lab-runs', String(runs));
        await page.fill('#lab-seed', String(seedFrom));
        await page.click('#lab-run');
        await page.waitForFunction(() => document.getElementById('lab-json').textContent !== '', null, {
            timeout: 120000,
        });
        return page.textContent('#lab-json');
    }

    const summaryRows = (page) =>
        page.$$eval('#lab-summary tbody tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));

    // The tool's summary of the same batch as [label, value] rows, the choices left
    // out (the page shows them in its radio buttons): label and value stand two
    // blanks or more apart, up to the table of setting pairs.
    function cliSummaryRows(args, language) {
        const lines = cliText(args, language).split('\n');
        const rows = lines.slice(0, lines.findIndex((line) => !/\S {2,}\S/.test(line)));
        const choices = language === 'ja' ? ['隠れた変数の使用', '隠れた変数の選択'] : ['Hidden variables', 'Sets 1 and 5'];
        return rows.map((line) => line.split(/ {2,}/)).filter(([label]) => !choices.includes(label));
    }

    // `threads` as the page sees them: one worker per thread (up to 8), and never more
    // workers than runs. The shares of a split batch are merged in the lab's own code.
    const cases = [
        { runs: 3000, seedFrom: 4294966000, model: 'hidden', sets: 'excluded', threads: 1, workers: 1 },
        { runs: 2501, seedFrom: 12345, model: 'quantum', sets: 'all', threads: 1, workers: 1 },
        { runs: 1, seedFrom: 7, model: 'hidden', sets: 'all', threads: 4, workers: 1 },
        // One share runs past 4294967295 to 0, the next starts after it.
        { runs: 3000, seedFrom: 4294966000, model: 'hidden', sets: 'all', threads: 5, workers: 5 },
        // Shares of one run each, one of them starting at seed 0.
        { runs: 7, seedFrom: 4294967290, model: 'quantum', sets: 'excluded', threads: 16, workers: 7 },
        // Shares of unequal size.
        { runs: 10001, seedFrom: 99, model: 'hidden', sets: 'excluded', threads: 3, workers: 3 },
    ];
    for (const c of cases) {
        test(`${c.runs} runs from seed ${c.seedFrom}, ${c.model}, ${c.sets}, ${c.workers} workers: the numbers of zavav-cli stats`, async () => {
            const page = await openPage(browser, `${site.url}#model=${c.model}&sets=${c.sets}`, { threads: c.threads });
            let workers = 0;
            page.on('worker', (worker) => isLabWorker(worker) && ++workers);
            const shown = await runBatch(page, c);
            const args = ['stats', '--runs', String(c.runs), '--seed-from', String(c.seedFrom), '--model', c.model, '--sets', c.sets];
            const expectedText = cliText([...args, '--json']);
            assert.equal(shown, expectedText, 'the JSON of zavav-cli stats, byte for byte');
            const expected = JSON.parse(expectedText);
            assert.equal(workers, c.workers);
            assert.deepEqual(await summaryRows(page), cliSummaryRows(args, 'ja'));
            await page.click('#lang');
            assert.deepEqual(await summaryRows(page), cliSummaryRows(args, 'en'));
            const cell = await page.$eval('#lab-pairs', (t) => t.rows[1].cells[2].textContent);
            assert.equal(cell, `${(expected.pairUnlike[0][1] / expected.pairTrials[0][1]).toFixed(4)} (${expected.pairUnlike[0][1]}/${expected.pairTrials[0][1]})`);
            assert.equal(await page.$eval('#lab-progress', (p) => p.value), c.runs);
            await closePage(page);
        });
    }

    // The charts keep the last batch of each model, as the statistics window does, and
    // say what they show in the tool's figures.
    test('the charts overlay both models, with the lowest and highest runs and the convergence', async () => {
        const batches = [
            { runs: 10001, seedFrom: 99, model: 'hidden', sets: 'excluded', ja: '隠れた変数あり（１と５を使用しない）・10,001 回' },
            { runs: 2500, seedFrom: 5, model: 'quantum', sets: 'excluded', ja: '隠れた変数なし・2,500 回' },
        ];
        const page = await openPage(browser, site.url, { threads: 2 });
        for (const b of batches) {
            await page.click(b.model === 'hidden' ? '#model-hidden' : '#model-quantum');
            await page.$eval('#lab-json', (pre) => (pre.textContent = ''));
            await runBatch(page, b);
        }
        const legend = (selector) =>
            page.$$eval(`${selector} .u-legend tr`, (rows) =>
                rows.filter((row) => getComputedStyle(row).display !== 'none').map((row) => [...row.cells].map((cell) => cell.textContent)),
            );
        const expected = batches.map((b) => cliJson(['stats', '--runs', String(b.runs), '--seed-from', String(b.seedFrom), '--model', b.model, '--sets', b.sets]));
        const extreme = ({ unlikeCount }) => `${(unlikeCount / 1000).toFixed(3)} (${unlikeCount}/1,000)`;
        assert.deepEqual(await legend('#lab-histogram'), [
            ['', '最低', '最高'],
            ...batches.map((b, i) => [b.ja, extreme(expected[i].min), extreme(expected[i].max)]),
        ]);
        assert.deepEqual(await legend('#lab-convergence'), [batches.map((b) => b.ja)].flat().map((label) => [label]));
        assert.deepEqual(
            await page.$$eval('#lab-summary thead th', (cells) => cells.map((cell) => cell.textContent)),
            batches.map((b) => b.ja),
        );
        // The convergence ends at the batch's mean and interval.
        const description = await page.getAttribute('#lab-convergence', 'aria-label');
        for (const [i, b] of batches.entries()) {
            const [low, high] = expected[i].ci95;
            const runs = b.runs.toLocaleString('en-US');
            assert.ok(
                description.includes(`：${runs} 回で ${expected[i].mean.toFixed(4)}、95 % 区間 ${low.toFixed(4)} ～ ${high.toFixed(4)}。`),
                description,
            );
        }
        assert.match(await page.getAttribute('#lab-histogram', 'aria-label'), /^ヒストグラム: 実行ごとの異スピンの割合のヒストグラム、10,001 回の実行/);
        assert.equal(await page.getAttribute('#lab-histogram', 'role'), 'img');
        await page.click('#lang');
        assert.deepEqual((await legend('#lab-histogram'))[0], ['', 'Lowest', 'Highest']);
        assert.equal(await page.textContent('#lab-histogram .u-title'), 'Unlike spin rate per run');
        assert.match(await page.textContent('#lab-histogram .lab-chart-key'), /^1\/2: /);
        await closePage(page);
    });

    // Read by the program's number reader, in the tool's words in either language.
    const refused = [
        { runs: '100001', seed: '', ja: "実行回数: '100001' は範囲外です (1 から 100000 まで)", en: "Runs: '100001' is out of range (1 to 100000)" },
        { runs: '0', seed: '1', ja: "実行回数: '0' は範囲外です (1 から 100000 まで)", en: "Runs: '0' is out of range (1 to 100000)" },
        { runs: '', seed: '1', ja: "実行回数: '' は整数ではありません", en: "Runs: '' is not a whole number" },
        { runs: '2.5', seed: '1', ja: "実行回数: '2.5' は整数ではありません", en: "Runs: '2.5' is not a whole number" },
    ];
    test('numbers the lab cannot take are refused, saying why', async () => {
        const page = await openPage(browser, site.url);
        for (const c of refused) {
            await page.fill('#lab-runs', c.runs);
            await page.fill('#lab-seed', c.seed);
            await page.click('#lab-run');
            assert.equal(await page.textContent('#lab-status'), c.ja);
            assert.equal(await page.isEnabled('#lab-run'), true, 'no batch started');
            await page.click('#lang');
            assert.equal(await page.textContent('#lab-status'), c.en);
            await page.click('#lang');
        }
        assert.equal(labWorkers(page).length, 0);
        await closePage(page);
    });

    test('a batch can be stopped, all its workers with it', async () => {
        const page = await openPage(browser, site.url, { threads: 4 });
        await page.fill('#lab-runs', '100000');
        await page.fill('#lab-seed', '1');
        // Stop pressed once the fourth worker is made, before any can finish its share
        // however quick the machine: a click from outside could come after the batch.
        await page.evaluate(() => {
            const Made = Worker;
            window.madeWorkers = 0;
            window.Worker = function (...args) {
                const worker = new Made(...args);
                if (String(args[0]).endsWith('lab_worker.js') && ++window.madeWorkers === 4) {
                    setTimeout(() => document.getElementById('lab-stop').click());
                }
                return worker;
            };
        });
        await page.click('#lab-run');
        await page.waitForFunction(() => document.getElementById('lab-status').textContent !== '');
        assert.equal(await page.evaluate(() => window.madeWorkers), 4);
        assert.equal(await page.textContent('#lab-status'), '中止しました。');
        await until(() => labWorkers(page).length === 0);
        // Ended workers post nothing more; what they posted before has been handled
        // once a message posted after it has.
        const progress = await page.$eval('#lab-progress', (p) => p.value);
        await page.evaluate(
            () =>
                new Promise((resolve) => {
                    const channel = new MessageChannel();
                    channel.port1.onmessage = resolve;
                    channel.port2.postMessage(null);
                }),
        );
        assert.equal(await page.$eval('#lab-progress', (p) => p.value), progress, 'no worker reports after the stop');
        await page.click('#lang');
        assert.equal(await page.textContent('#lab-status'), 'Stopped.');
        assert.equal(await page.isEnabled('#lab-run'), true);
        assert.equal(await page.textContent('#lab-json'), '');
        await closePage(page);
    });

    test('a browser that cannot compile the lab says so', async () => {
        const context = await browser.newContext({ locale: 'ja-JP' });
        // As a browser without WebAssembly's vector instructions does.
        await context.addInitScript(() => {
            WebAssembly.compile = () => Promise.reject(new WebAssembly.CompileError('no SIMD'));
        });
        const page = await context.newPage();
        await page.goto(site.url);
        await page.waitForSelector('html[data-ready="1"]');
        await page.fill('#lab-runs', '10');
        await page.click('#lab-run');
        await page.waitForFunction(() => document.getElementById('lab-status').textContent !== '');
        assert.equal(await page.textContent('#lab-status'), 'このブラウザではラボを使えません。');
        assert.equal(await page.isEnabled('#lab-run'), true);
        assert.equal(await page.isEnabled('#lab-stop'), false);
        await context.close();
    });
});

test('opened as a file, the page says why it cannot run', async () => {
    const context = await browser.newContext({ locale: 'ja-JP' });
    const page = await context.newPage();
    await page.goto(pathToFileURL(join(siteFolder, 'index.html')).href);
    await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
    assert.match(await page.textContent('#notice'), /ウェブサーバーから開いてください/);
    assert.equal(await page.isDisabled('#run'), true);
    await context.close();
});
