// Figures of the web page: what a visitor downloads (gzipped, as a static host
// serves it compressed) and how long a run with its picture takes in Chromium.
// Not a test: it prints, and the numbers go into reports.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, openPage, serveSite } from './harness.mjs';

const site = process.env.ZAVAV_SITE;
// The lab's module and worker load only when a batch starts (its charts and their
// library come with the page), the guide's files (a folder) when the help button
// opens it.
const isLab = (name) => name === 'lab_worker.js' || name.startsWith('zavav_lab');
// The explorer's engine and worker load when its panel comes near the screen.
const isExplorer = (name) => name.startsWith('zavav_explore') || name === 'explore_worker.js';
const totals = { page: 0, lab: 0, explorer: 0, guide: 0 };
for (const entry of readdirSync(site, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const name = entry.name;
    if (entry.isDirectory()) {
        for (const file of readdirSync(join(site, name), { recursive: true, withFileTypes: true })) {
            if (file.isFile()) {
                totals.guide += gzipSync(readFileSync(join(file.parentPath ?? file.path, file.name)), { level: 9 }).length;
            }
        }
        continue;
    }
    const bytes = readFileSync(join(site, name));
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    totals[isLab(name) ? 'lab' : isExplorer(name) ? 'explorer' : 'page'] += gzipped;
    console.log(`${name.padEnd(16)} ${String(bytes.length).padStart(7)} B, gzipped ${String(gzipped).padStart(6)} B`);
}
const kib = (n) => `${n} B (${(n / 1024).toFixed(1)} KiB)`;
console.log(`page             gzipped ${kib(totals.page)}`);
console.log(`lab, on first use gzipped ${kib(totals.lab)}`);
console.log(`explorer, when near gzipped ${kib(totals.explorer)}`);
console.log(`guide, on opening gzipped ${kib(totals.guide)}`);

const server = await serveSite();
const browser = await launchChromium();
const page = await openPage(browser, `${server.url}#seed=1&model=hidden&sets=all`);
const figures = await page.evaluate(async () => {
    const rounds = 2000;
    const summary = (times) => {
        const sorted = [...times].sort((a, b) => a - b);
        const mean = times.reduce((a, b) => a + b, 0) / times.length;
        return { median: sorted[Math.floor(times.length / 2)], mean, p90: sorted[Math.floor(times.length * 0.9)] };
    };
    // The run button's whole handler: the run, its page 0, the fields and the canvas.
    const run = document.getElementById('run');
    const next = document.getElementById('next');
    const clicks = [];
    const pages = [];
    for (let i = 0; i < rounds; ++i) {
        let t = performance.now();
        run.click();
        clicks.push(performance.now() - t);
        t = performance.now();
        next.click();
        pages.push(performance.now() - t);
    }
    // The same in the module alone, without the page's fields and canvas.
    const zavav = await createZavav();
    const runs = [];
    for (let i = 0; i < rounds; ++i) {
        const t = performance.now();
        zavav._zavav_run(i, 0, 1);
        zavav._zavav_picture_rgba();
        runs.push(performance.now() - t);
    }
    return { click: summary(clicks), page: summary(pages), module: summary(runs) };
});
const line = (name, f, what) =>
    console.log(`${name.padEnd(12)} median ${f.median.toFixed(2)} ms, mean ${f.mean.toFixed(2)} ms, 90% ${f.p90.toFixed(2)} ms (${what})`);
line('run button', figures.click, 'run, page 0 drawn, fields, canvas');
line('> button', figures.page, 'page composed, fields, canvas');
line('wasm alone', figures.module, 'run with its picture, as canvas bytes');
console.log('(timer steps of 0.1 ms in a page that is not cross-origin isolated)');

// The lab: the page's own split (one worker per thread the browser reports, up to 8)
// and one worker alone. Counted from the first share's start to the merged figures;
// loading the lab's module is not included.
for (const threads of [undefined, 1]) {
    for (const [model, sets] of [['hidden', 'excluded'], ['hidden', 'all'], ['quantum', 'excluded']]) {
        const lab = await openPage(browser, `${server.url}#model=${model}&sets=${sets}`, { threads });
        await lab.fill('#lab-runs', '100000');
        await lab.fill('#lab-seed', '1');
        await lab.click('#lab-run');
        await lab.waitForFunction(() => document.getElementById('lab-status').dataset.milliseconds, null, { timeout: 300000 });
        const { milliseconds, workers } = await lab.$eval('#lab-status', (s) => ({ ...s.dataset }));
        const each = workers === '1' ? 'worker' : 'workers';
        console.log(`lab batch    100000 runs, ${model}, ${sets}: ${(milliseconds / 1000).toFixed(2)} s in ${workers} ${each}`);
        await lab.context().close();
    }
}

// The explorer: a seeded simulation of 10^6 trials in its worker, from the worker's
// start of the work to its JSON (the module's loading not included), and a prediction
// with the whole panel redrawn, as a slider's move does it.
for (const hash of ['#explore=sets', '#explore=quantum', '#explore=source-aware', '#explore=detection&efficiency=0.75', '#explore=dialog']) {
    const panel = await openPage(browser, `${server.url}${hash}`);
    await panel.waitForSelector('#explore[data-ready="1"]', { state: 'attached' });
    await panel.fill('#explore-trials', '1000000');
    await panel.fill('#explore-seed', '1');
    await panel.click('#explore-run');
    await panel.waitForFunction(() => document.getElementById('explore-status').dataset.milliseconds, null, { timeout: 300000 });
    const milliseconds = Number(await panel.$eval('#explore-status', (s) => s.dataset.milliseconds));
    const redraw = await panel.evaluate(() => {
        const slider = document.querySelector('#explore-sets input[type="range"]');
        const times = [];
        for (let i = 0; i < 200; ++i) {
            slider.value = String(i % 101);
            const t = performance.now();
            slider.dispatchEvent(new Event('input'));
            times.push(performance.now() - t);
        }
        return times.sort((a, b) => a - b)[100];
    });
    console.log(`explorer     ${hash}: 10^6 trials ${milliseconds.toFixed(0)} ms; a weight's change redrawn, median ${redraw.toFixed(2)} ms`);
    await panel.context().close();
}
await browser.close();
server.close();
