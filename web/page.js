// The page's side of the main dialog: its controls, its texts in two languages, and
// links that pin a run. Everything the model and the picture do happens in zavav.wasm.
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);
    const texts = JSON.parse($('texts').textContent);
    const version = document.documentElement.dataset.version;

    // --- Layout: dialog units to pixels, edge by edge, at base units of 7 x 12.
    const toPixelsX = (units) => Math.round((units * 7) / 4);
    const toPixelsY = (units) => Math.round((units * 12) / 8);

    function place() {
        for (const el of document.querySelectorAll('[data-dlu]')) {
            const [x, y, w, h] = el.dataset.dlu.split(' ').map(Number);
            let left = toPixelsX(x);
            let top = toPixelsY(y);
            const width = toPixelsX(x + w) - left;
            const height = toPixelsY(y + h) - top;
            // Nested controls (radio buttons in their group) keep dialog coordinates.
            const outer = el.parentElement.closest('[data-dlu]');
            if (outer) {
                const [ox, oy] = outer.dataset.dlu.split(' ').map(Number);
                left -= toPixelsX(ox);
                top -= toPixelsY(oy);
            }
            el.style.left = `${left}px`;
            el.style.top = `${top}px`;
            el.style.width = `${width}px`;
            el.style.height = `${height}px`;
        }
    }

    // A narrow screen (a phone) sees the whole dialog, made smaller.
    function fitWidth() {
        const win = $('window');
        win.style.zoom = '';
        const needed = win.offsetWidth + 16;
        const zoom = needed > window.innerWidth ? window.innerWidth / needed : 1;
        win.style.zoom = zoom < 1 ? String(zoom) : '';
        // Sharp pixels while the picture is drawn at least pixel for pixel; smoothed
        // below that, where dropping pixels would drop whole lines.
        $('picture').style.imageRendering = zoom * window.devicePixelRatio < 1 ? 'auto' : '';
    }

    // --- Texts: the page is written in Japanese; English comes from texts.json,
    // context by context, as a translation file gives it.
    const sources = [...document.querySelectorAll('[data-tr]')].map((el) => [el, el.textContent]);
    let language = 'ja';

    function tr(context, source) {
        if (language === 'en') {
            const table = texts[context] || {};
            if (Object.prototype.hasOwnProperty.call(table, source)) {
                return table[source];
            }
        }
        return source;
    }

    const withVersion = (text) => text.replace('%1', version);
    // A menu item's text without its mnemonic: "(&A)" or a lone "&".
    const withoutMnemonic = (text) => text.replace(/\(&.\)/, '').replace(/&(.)/, '$1');

    function setLanguage(next) {
        language = next;
        document.documentElement.lang = next;
        for (const [el, source] of sources) {
            let text = withVersion(tr(el.dataset.tr, source));
            if ('menu' in el.dataset) {
                text = withoutMnemonic(text);
            }
            el.textContent = text;
        }
        document.title = $('caption').textContent;
        fitWidth();
    }

    function preferredLanguage() {
        const first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
        return /^en\b/i.test(first) ? 'en' : 'ja';
    }

    // --- The program's icon, from its XPM images: colours by key, rows of keys.
    function drawXpm(text, canvas) {
        const lines = [...text.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
        const [width, height, colours, perPixel] = lines[0].trim().split(/\s+/).map(Number);
        const palette = new Map(
            lines.slice(1, 1 + colours).map((line) => [line.slice(0, perPixel), line.slice(perPixel).trim().split(/\s+/).pop()]),
        );
        canvas.width = width;
        canvas.height = height;
        const context = canvas.getContext('2d');
        lines.slice(1 + colours, 1 + colours + height).forEach((row, y) => {
            for (let x = 0; x < width; ++x) {
                const colour = palette.get(row.substr(x * perPixel, perPixel));
                if (colour && colour.toLowerCase() !== 'none') {
                    context.fillStyle = colour;
                    context.fillRect(x, y, 1, 1);
                }
            }
        });
        return canvas;
    }

    // --- Links: #seed=N&model=hidden|quantum&sets=excluded|all pins a run.
    const models = ['hidden', 'quantum'];
    const sets = ['excluded', 'all'];

    function readLink() {
        const params = new URLSearchParams(location.hash.slice(1));
        const link = { seed: null, model: null, sets: null, unreadable: [] };
        if (params.has('seed')) {
            const text = params.get('seed');
            if (/^\d{1,10}$/.test(text) && Number(text) <= 0xffffffff) {
                link.seed = Number(text);
            } else {
                link.unreadable.push(`seed=${text}`);
            }
        }
        for (const [key, names] of [['model', models], ['sets', sets]]) {
            if (params.has(key)) {
                const text = params.get(key);
                if (names.includes(text)) {
                    link[key] = text;
                } else {
                    link.unreadable.push(`${key}=${text}`);
                }
            }
        }
        return link;
    }

    function linkFor(run) {
        const url = new URL(location.href);
        url.hash = `seed=${run.seed}&model=${run.model}&sets=${run.sets}`;
        return url.href;
    }

    // --- The dialog.
    let zavav = null;
    let pinnedSeed = null; // a link's seed: every run takes it
    let lastRun = null; // what the share link reproduces
    let lastSeen = null; // the options the last change was measured against

    const fieldIds = ['commonCounts', 'measureLCounts', 'measureRCounts', 'unlikeCount', 'unlikeRate'];
    const checked = (name) => document.querySelector(`input[name="${name}"]:checked`).value;
    const options = () => ({ model: checked('model'), sets: checked('sets') });

    function say(source, argument = '') {
        const notice = $('notice');
        notice.dataset.source = source;
        notice.dataset.argument = argument;
        notice.textContent = source ? tr('WebPage', source).replace('%1', argument) : '';
    }

    function writeFields() {
        $('page').value = String(zavav._zavav_page_number());
        fieldIds.forEach((id, i) => {
            $(id).value = zavav.UTF8ToString(zavav._zavav_field(i));
        });
    }

    function drawPicture() {
        const width = zavav._zavav_picture_width();
        const height = zavav._zavav_picture_height();
        const rgba = new Uint8ClampedArray(zavav.HEAPU8.buffer, zavav._zavav_picture_rgba(), width * height * 4);
        $('picture').getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
    }

    function enablePaging(enable) {
        $('prev').disabled = !enable;
        $('next').disabled = !enable;
    }

    function run() {
        const chosen = options();
        const seed = pinnedSeed !== null ? pinnedSeed : zavav._zavav_clock_seed() >>> 0;
        enablePaging(true);
        zavav._zavav_run(seed, models.indexOf(chosen.model), sets.indexOf(chosen.sets));
        lastRun = { seed, ...chosen };
        lastSeen = chosen;
        // A link shown for the run before would not reproduce this one.
        if (!$('share-link').hidden) {
            $('share-link').hidden = true;
            say('');
        }
        writeFields();
        drawPicture();
        $('share').disabled = false;
    }

    function turnPage(step) {
        if (step()) {
            drawPicture();
        }
        writeFields();
    }

    // A changed option: the pages on the screen no longer belong to the options
    // shown, so the arrows wait for the next run.
    function optionsChanged() {
        const now = options();
        if (lastSeen && now.model === lastSeen.model && now.sets === lastSeen.sets) {
            return;
        }
        lastSeen = now;
        enablePaging(false);
        zavav._zavav_options_changed(models.indexOf(now.model));
        writeFields();
    }

    function applyLink() {
        const link = readLink();
        pinnedSeed = link.seed;
        if (link.model) {
            $(`model-${link.model}`).checked = true;
        }
        if (link.sets) {
            $(`sets-${link.sets}`).checked = true;
        }
        say(link.unreadable.length ? 'リンクの読めない項目を無視しました: %1' : '', link.unreadable.join(', '));
    }

    async function share() {
        const field = $('share-link');
        field.value = linkFor(lastRun);
        field.hidden = false;
        field.select();
        try {
            await navigator.clipboard.writeText(field.value);
            say('この実行を再現するリンクをコピーしました。');
        } catch {
            // No clipboard outside secure pages: the selected link is there to copy.
            say('この実行を再現するリンクです。コピーしてください。');
        }
    }

    place();
    drawXpm($('icon-32').textContent, $('about-icon'));
    $('favicon').href = drawXpm($('icon-16').textContent, document.createElement('canvas')).toDataURL();
    setLanguage(preferredLanguage());
    applyLink();
    window.addEventListener('resize', fitWidth);
    $('lang').addEventListener('click', () => {
        setLanguage(language === 'ja' ? 'en' : 'ja');
        say($('notice').dataset.source || '', $('notice').dataset.argument || '');
    });
    $('about').addEventListener('click', () => $('about-box').showModal());

    createZavav().then((module) => {
        zavav = module;
        $('copyright').textContent = zavav.UTF8ToString(zavav._zavav_copyright());
        lastSeen = options();
        writeFields();
        drawPicture();
        $('run').addEventListener('click', run);
        $('prev').addEventListener('click', () => turnPage(zavav._zavav_prev_page));
        $('next').addEventListener('click', () => turnPage(zavav._zavav_next_page));
        $('share').addEventListener('click', share);
        for (const radio of document.querySelectorAll('input[type="radio"]')) {
            radio.addEventListener('change', optionsChanged);
        }
        window.addEventListener('hashchange', () => {
            applyLink();
            optionsChanged();
        });
        $('run').disabled = false;
        $('run').focus();
        document.documentElement.dataset.ready = '1';
    }, () => {
        // Opened as a file, or a browser without WebAssembly: say so instead of a dead button.
        say('シミュレータを読み込めませんでした。ウェブサーバーから開いてください。');
    });
})();
