// Figures of the apparatus view in Chromium: the frames the browser paints while the
// view plays at 1000 trials per second (requestAnimationFrame timing), and what one
// frame of the view costs. Not a test: it prints, and the numbers go into reports.
import { launchChromium, openPage, serveSite } from './harness.mjs';

const server = await serveSite();
const browser = await launchChromium();
const page = await openPage(browser, `${server.url}#seed=1&model=hidden&sets=excluded`);
await page.click('#run');
await page.selectOption('#device-speed', { index: 3 });

const summary = (times) => {
    const sorted = [...times].sort((a, b) => a - b);
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    return { median: sorted[Math.floor(times.length / 2)], mean, p90: sorted[Math.floor(times.length * 0.9)], max: sorted.at(-1) };
};

// Plays the run from trial 0 to 999, `plays` times, noting the time of every frame
// the browser paints and the trial each frame shows.
const played = await page.evaluate(async (plays) => {
    const view = document.getElementById('device');
    const button = document.getElementById('device-play');
    const intervals = [];
    const trialsPerFrame = [];
    let frames = 0;
    let playing = 0;
    for (let i = 0; i < plays; ++i) {
        document.getElementById('device-first').click();
        await new Promise((resolve) => {
            let last = null;
            let lastTrial = 0;
            const started = performance.now();
            const frame = (now) => {
                if (last !== null) {
                    intervals.push(now - last);
                    const trial = Number(view.dataset.trial);
                    trialsPerFrame.push(trial - lastTrial);
                    lastTrial = trial;
                    ++frames;
                }
                last = now;
                if (button.getAttribute('aria-pressed') === 'true') {
                    requestAnimationFrame(frame);
                } else {
                    playing += now - started;
                    resolve();
                }
            };
            button.click();
            requestAnimationFrame(frame);
        });
    }
    return { intervals, trialsPerFrame, frames, playing };
}, 10);

// The same page idle for as long, as the baseline of this machine: frames it drops
// while nothing plays are the machine's, not the view's.
const idle = await page.evaluate(
    (milliseconds) =>
        new Promise((resolve) => {
            const intervals = [];
            let last = null;
            const started = performance.now();
            const frame = (now) => {
                if (last !== null) {
                    intervals.push(now - last);
                }
                last = now;
                if (now - started < milliseconds) {
                    requestAnimationFrame(frame);
                } else {
                    resolve({ intervals, playing: now - started });
                }
            };
            requestAnimationFrame(frame);
        }),
    played.playing,
);

const intervals = summary(played.intervals);
const fps = (played.frames / played.playing) * 1000;
const late = played.intervals.filter((t) => t > 1.5 * (1000 / 60)).length;
console.log(`play at 1000 trials/s: ${played.frames} frames in ${(played.playing / 1000).toFixed(2)} s, ${fps.toFixed(1)} frames/s`);
console.log(
    `frame interval  median ${intervals.median.toFixed(2)} ms, mean ${intervals.mean.toFixed(2)} ms, 90% ${intervals.p90.toFixed(2)} ms, ` +
        `longest ${intervals.max.toFixed(2)} ms; ${late} of ${played.frames} over 25 ms`,
);
console.log(`trials per frame median ${summary(played.trialsPerFrame).median}`);
const idleLate = idle.intervals.filter((t) => t > 1.5 * (1000 / 60)).length;
console.log(
    `idle baseline: ${((idle.intervals.length / idle.playing) * 1000).toFixed(1)} frames/s, ` +
        `longest ${summary(idle.intervals).max.toFixed(2)} ms; ${idleLate} of ${idle.intervals.length} over 25 ms`,
);

// One frame's work: a step's whole handler (the module's frame, the canvas, the
// texts, the line), and the module alone.
const work = await page.evaluate(async () => {
    const next = document.getElementById('device-next');
    const first = document.getElementById('device-first');
    first.click();
    const steps = [];
    for (let i = 0; i < 999; ++i) {
        const t = performance.now();
        next.click();
        steps.push(performance.now() - t);
    }
    const zavav = await createZavav();
    zavav._zavav_run(1, 0, 0);
    const frames = [];
    for (let i = 0; i < 2000; ++i) {
        const t = performance.now();
        zavav._zavav_device_go_to(i % 1000);
        zavav._zavav_device_show();
        zavav._zavav_device_rgba();
        frames.push(performance.now() - t);
    }
    return { steps, frames };
});
const line = (name, f, what) =>
    console.log(`${name.padEnd(14)} median ${f.median.toFixed(2)} ms, mean ${f.mean.toFixed(2)} ms, 90% ${f.p90.toFixed(2)} ms (${what})`);
line('a step', summary(work.steps), 'frame drawn, canvas, texts, line');
line('wasm frame', summary(work.frames), 'the module draws a frame, as canvas bytes');
console.log('(timer steps of 0.1 ms in a page that is not cross-origin isolated)');
await browser.close();
server.close();
