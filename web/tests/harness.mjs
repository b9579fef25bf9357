// What every browser test needs: the built site on a loopback server, Debian's
// Chromium driven headless, and zavav-cli for the expected results and pictures.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

export const siteFolder = process.env.ZAVAV_SITE;
if (!siteFolder) {
    throw new Error('ZAVAV_SITE (the built page) must be set; use make test-web');
}

function cli() {
    if (!process.env.ZAVAV_CLI) {
        throw new Error('ZAVAV_CLI (zavav-cli) must be set; use make test-web');
    }
    return process.env.ZAVAV_CLI;
}

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
};

// A plain static host with the site in a folder of its own, so that every address
// the page uses must be relative: files of the site folder, nothing else.
const mount = '/classes/bell/';

export async function serveSite() {
    const server = createServer((request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
        const inSite = path.startsWith(mount) ? path.slice(mount.length - 1) : null;
        const file = inSite && join(siteFolder, normalize(inSite.endsWith('/') ? `${inSite}index.html` : inSite));
        try {
            const body = readFileSync(file);
            response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return { url: `http://127.0.0.1:${server.address().port}${mount}`, close: () => server.close() };
}

// The served site and the browser of a test file, set before its tests and ended after
// them: call useSiteAndBrowser() once at the file's top level.
export let site;
export let browser;
export function useSiteAndBrowser() {
    before(async () => {
        site = await serveSite();
        browser = await launchChromium();
    });
    after(async () => {
        await browser?.close();
        site?.close();
    });
}

// Flags for a closed network and a root user; a fresh profile every time.
export async function launchChromium() {
    return chromium.launch({
        executablePath: process.env.ZAVAV_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: [
            '--no-sandbox',
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
        ],
    });
}

// A page with the given browser language, loaded and ready to run; `threads` stands
// in for the processor's thread count the page sees. With `clock`, the page's time
// (its frames, timers and performance.now()) stands still once it is ready and moves
// only by page.clock.runFor(): what plays is then the same however busy the machine.
export async function openPage(browser, url, { locale = 'ja-JP', threads, clock = false } = {}) {
    const context = await browser.newContext({ locale, viewport: { width: 1200, height: 640 } });
    if (clock) {
        await context.clock.install();
    }
    if (threads !== undefined) {
        await context.addInitScript((n) => {
            Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', { get: () => n });
        }, threads);
    }
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    // What the browser complains of besides (a drawing given NaN, say).
    const consoleErrors = [];
    page.on('console', (message) => message.type() === 'error' && consoleErrors.push(message.text()));
    await page.goto(url);
    await page.waitForSelector('html[data-ready="1"]');
    if (clock) {
        await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    }
    page.errors = errors;
    page.consoleErrors = consoleErrors;
    return page;
}

export function cliJson(args) {
    return JSON.parse(cliText([...args, '--json']));
}

// What zavav-cli prints, in the interface language given ('ja' or 'en').
export function cliText(args, language = 'ja') {
    return execFileSync(cli(), args, { encoding: 'utf8', env: { ...process.env, LANGUAGE: language } });
}

// zavav-cli's PNG of a run's page, as RGBA bytes.
export function cliPicture(args) {
    const dir = mkdtempSync(join(tmpdir(), 'zavav-web-'));
    try {
        const out = join(dir, 'picture.png');
        execFileSync(cli(), ['picture', ...args, '--out', out]);
        return PNG.sync.read(readFileSync(out));
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

// The canvas as the visitor sees it, decoded the same way as the tool's PNG.
export async function canvasPicture(page, selector = '#picture') {
    const dataUrl = await page.$eval(selector, (canvas) => canvas.toDataURL('image/png'));
    return PNG.sync.read(Buffer.from(dataUrl.split(',')[1], 'base64'));
}

// Where two pictures first differ, or null when every pixel is equal.
export function firstDifference(a, b) {
    if (a.width !== b.width || a.height !== b.height) {
        return `size ${a.width}x${a.height} against ${b.width}x${b.height}`;
    }
    for (let i = 0; i < a.data.length; i += 4) {
        for (let k = 0; k < 4; ++k) {
            if (a.data[i + k] !== b.data[i + k]) {
                const p = i / 4;
                return `pixel (${p % a.width}, ${Math.floor(p / a.width)})`;
            }
        }
    }
    return null;
}

export async function fields(page) {
    return page.evaluate(() =>
        Object.fromEntries(
            ['page', 'commonCounts', 'measureLCounts', 'measureRCounts', 'unlikeCount', 'unlikeRate'].map((id) => [
                id,
                document.getElementById(id).value,
            ]),
        ),
    );
}
