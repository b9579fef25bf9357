// The page at a desktop's and a phone's width: the dialog at its template's places on
// the one, its controls stacked within the screen on the other, the picture with its
// own pixels either way.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, canvasPicture, cliPicture, firstDifference, openPage, site, useSiteAndBrowser } from './harness.mjs';

useSiteAndBrowser();

async function openAt(width, locale) {
    const page = await openPage(browser, `${site.url}#seed=1`, { locale });
    await page.setViewportSize({ width, height: 900 });
    await page.click('#run');
    return page;
}

async function closePage(page) {
    assert.deepEqual(page.errors, [], 'the page threw');
    await page.context().close();
}

// Elements that stick out of the screen's width, the picture's scrolling box left out.
const outside = (page) =>
    page.evaluate(() =>
        [...document.querySelectorAll('body *')]
            .filter((el) => el.getClientRects().length && !el.closest('.visually-hidden, dialog:not([open])'))
            // What a box of its own scrolls (the picture, a wide table) stays inside
            // that box, which is checked itself.
            .filter((el) => {
                for (let up = el.parentElement; up && up !== document.body; up = up.parentElement) {
                    if (['auto', 'scroll', 'hidden'].includes(getComputedStyle(up).overflowX)) {
                        return false;
                    }
                }
                return true;
            })
            .filter((el) => {
                const box = el.getBoundingClientRect();
                return box.left < 0 || box.right > window.innerWidth + 0.5;
            })
            .map((el) => `${el.tagName.toLowerCase()}#${el.id} ${el.textContent.slice(0, 20)}`),
    );

for (const locale of ['ja-JP', 'en-GB']) {
    test(`${locale} at 1400 px: every control of the dialog at its template's place`, async () => {
        const page = await openAt(1400, locale);
        const misplaced = await page.evaluate(() => {
            const x = (units) => Math.round((units * 7) / 4);
            const y = (units) => Math.round((units * 12) / 8);
            const dialog = document.getElementById('dialog').getBoundingClientRect();
            const wrong = [];
            for (const el of [...document.querySelectorAll('#dialog [data-dlu]')].filter((e) => !e.hidden)) {
                const [ux, uy, uw, uh] = el.dataset.dlu.split(' ').map(Number);
                const box = el.getBoundingClientRect();
                const want = [x(ux), y(uy), x(ux + uw) - x(ux), y(uy + uh) - y(uy)];
                const got = [box.left - dialog.left, box.top - dialog.top, box.width, box.height].map(Math.round);
                if (want.some((v, i) => v !== got[i])) {
                    wrong.push(`${el.id || el.textContent}: ${got} against ${want}`);
                }
            }
            return wrong;
        });
        assert.deepEqual(misplaced, []);
        assert.equal(await page.$eval('#window', (w) => w.style.zoom), '', 'not made smaller');
        assert.deepEqual(await outside(page), []);
        await closePage(page);
    });

    test(`${locale} at 390 px: the controls stack within the screen, the picture scrolls in its box`, async () => {
        const page = await openAt(390, locale);
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390, 'no sideways scrolling');
        assert.deepEqual(await outside(page), []);
        const top = (selector) => page.$eval(selector, (el) => el.getBoundingClientRect().top);
        assert.ok((await top('#run')) < (await top('.picture-box')), 'the buttons above the picture');
        assert.ok((await top('.picture-box')) < (await top('#commonCounts')), 'the fields below it');
        assert.ok((await top('#unlikeRate')) < (await top('#model-hidden')), 'then the options');
        // The picture's own pixels, one canvas pixel to one pixel of the page.
        const picture = await page.$eval('#picture', (c) => c.getBoundingClientRect().toJSON());
        assert.equal(picture.width, 1006);
        assert.equal(picture.height, 307);
        assert.equal(firstDifference(await canvasPicture(page), cliPicture(['--seed', '1'])), null);
        const box = await page.$eval('.picture-box', (b) => ({ client: b.clientWidth, scroll: b.scrollWidth }));
        assert.ok(box.client <= 390 && box.scroll > 1006, `the box scrolls over the picture and its rows' names: ${JSON.stringify(box)}`);
        // The rows' names come into view beside their rows.
        await page.$eval('.picture-box', (b) => {
            b.scrollLeft = b.scrollWidth;
        });
        const name = await page.$$eval('.picture-box .label', (labels) => labels[0].getBoundingClientRect().right);
        assert.ok(name <= 390, 'a row name scrolled into view');
        // Every control answers where it stands.
        await page.click('#next');
        assert.equal(await page.inputValue('#page'), '1');
        await page.click('#model-quantum');
        await page.click('#run');
        assert.equal(await page.isChecked('#model-quantum'), true);
        await page.click('#about');
        assert.equal(await page.isVisible('#about-box'), true);
        const about = await page.$eval('#about-box', (d) => d.getBoundingClientRect().toJSON());
        assert.ok(about.left >= 0 && about.right <= 390, `the About box fits: ${about.left}..${about.right}`);
        await page.keyboard.press('Escape');
        // A batch's figures, the widest of the lab, stay within the screen too.
        await page.fill('#lab-runs', '2000');
        await page.fill('#lab-seed', '1');
        await page.click('#lab-run');
        await page.waitForFunction(() => document.getElementById('lab-json').textContent !== '');
        assert.deepEqual(await outside(page), []);
        await page.click('#lang');
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390, 'in the other language too');
        await closePage(page);
    });
}
