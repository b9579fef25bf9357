// What a screen reader gets of the page: named pictures, the trial page as a table
// with the picture's contents, results and the lab's status in live regions, names
// in the page's language.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, cliText, openPage, site, useSiteAndBrowser } from './harness.mjs';

useSiteAndBrowser();

async function closePage(page) {
    assert.deepEqual(page.errors, [], 'the page threw');
    await page.context().close();
}

const snapshot = (page) => page.locator('body').ariaSnapshot();

const cases = [
    { seed: 1, model: 'hidden', sets: 'excluded', page: 0, rows: 30, heads: ['試行', '共通変数', '測定（L）', '測定（R）', '変数（L）', '変数（R）', 'スピン（L）', 'スピン（R）', '異スピン'] },
    { seed: 9, model: 'quantum', sets: 'excluded', page: 33, rows: 10, heads: ['試行', '測定（L）', '測定（R）', 'スピン（L）', 'スピン（R）', '異スピン'] },
];
for (const c of cases) {
    test(`seed ${c.seed}, ${c.model}, page ${c.page}: the table holds what the picture shows`, async () => {
        const page = await openPage(browser, `${site.url}#seed=${c.seed}&model=${c.model}&sets=${c.sets}`);
        await page.click('#run');
        for (let i = 0; i < c.page; ++i) {
            await page.click('#next');
        }
        const table = await page.$eval('#picture-table', (t) => ({
            caption: t.caption.textContent,
            heads: [...t.tHead.rows[0].cells].map((cell) => cell.textContent),
            rows: [...t.tBodies[0].rows].map((row) => [...row.cells].map((cell) => cell.textContent)),
        }));
        assert.equal(table.caption, `試行の表の絵、ページ ${c.page}`);
        assert.deepEqual(table.heads, c.heads);
        assert.equal(table.rows.length, c.rows);
        // zavav-cli's stored values, as the picture marks them.
        const csv = cliText(['table', '--seed', String(c.seed), '--model', c.model, '--sets', c.sets, '--csv']).trim().split('\n');
        const names = csv[0].split(',');
        const hidden = c.model === 'hidden';
        table.rows.forEach((cells, k) => {
            const trial = c.page * 30 + k;
            const v = Object.fromEntries(csv[trial + 1].split(',').map((x, i) => [names[i], Number(x)]));
            const square = (n) => (n === 0 ? '■' : '□');
            const arrow = (n) => (n === 0 ? '↑' : '↓');
            const expected = [
                String(trial).padStart(3, '0'),
                ...(hidden ? [String(v.common + 1)] : []),
                String(v.measureL + 1),
                String(v.measureR + 1),
                ...(hidden ? [square(v.varL), square(v.varR)] : []),
                arrow(v.spinL),
                arrow(v.spinR),
                v.unlike === 1 ? '□' : '',
            ];
            assert.deepEqual(cells, expected, `trial ${trial}`);
        });
        await closePage(page);
    });
}

test('the pictures are named images, and their names follow the language', async () => {
    const page = await openPage(browser, `${site.url}#seed=2`);
    await page.click('#run');
    let tree = await snapshot(page);
    for (const name of ['img "試行の表の絵、ページ 0"', 'img "ヒストグラム: まだ結果がありません。"', 'img "収束のグラフ: まだ結果がありません。"', 'textbox "ページ"']) {
        assert.ok(tree.includes(name), `${name} in\n${tree}`);
    }
    assert.match(tree, /img "装置: [^"]+"/);
    // The rows' names beside the picture are the hidden table's row headers, not loose text.
    assert.ok(!tree.includes('text: 共通変数'), tree);
    await page.click('#about');
    assert.ok((await snapshot(page)).includes('img "Zavav のアイコン"'));
    await page.keyboard.press('Escape');
    await page.click('#lang');
    tree = await snapshot(page);
    for (const name of ['img "Picture of the trial table, page 0"', 'textbox "Page"', 'table "Picture of the trial table, page 0"']) {
        assert.ok(tree.includes(name), `${name} in\n${tree}`);
    }
    assert.ok(tree.includes('img "Histogram: No results yet."'), tree);
    assert.match(tree, /img "Apparatus: [^"]+"/);
    await closePage(page);
});

test('new results and the lab\'s status are said in live regions', async () => {
    const page = await openPage(browser, `${site.url}#seed=4`);
    assert.equal(await page.getAttribute('#announce', 'role'), 'status');
    assert.equal(await page.getAttribute('#lab-status', 'role'), 'status');
    await page.click('#run');
    const count = await page.inputValue('#unlikeCount');
    const rate = await page.inputValue('#unlikeRate');
    assert.equal(await page.textContent('#announce'), `実行しました。異スピンの出現回数 ${count}、出現確率 ${rate}`);
    await page.fill('#lab-runs', '20');
    await page.fill('#lab-seed', '1');
    await page.click('#lab-run');
    await page.waitForFunction(() => document.getElementById('lab-status').textContent !== '');
    assert.match(await page.textContent('#lab-status'), /^20 回の実行: \d+ ミリ秒$/);
    await closePage(page);
});
