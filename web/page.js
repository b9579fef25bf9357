// The page's side of the main dialog: its controls, its texts in two languages, and
// links that pin a run. Everything the model and the picture do happens in zavav.wasm.
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);

    // --- Layout: dialog units to pixels, edge by edge, at base units of 7 x 12.
    const toPixelsX = (units) => Math.round((units * 7) / 4);
    const toPixelsY = (units) => Math.round((units * 12) / 8);

    // Below this width the dialog's controls stack (page.css says the same), and the
    // picture with its rows' names scrolls in a box of its own.
    const narrow = window.matchMedia('(max-width: 760px)');

    function place() {
        const picture = $('picture').dataset.dlu.split(' ').map(Number);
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
            // In the narrow page's box, from the picture's corner.
            if (narrow.matches && el.parentElement.classList.contains('picture-box')) {
                left -= toPixelsX(picture[0]);
                top -= toPixelsY(picture[1]);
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
        if (narrow.matches) {
            $('picture').style.imageRendering = '';
            return;
        }
        const needed = win.offsetWidth + 16;
        const zoom = needed > window.innerWidth ? window.innerWidth / needed : 1;
        win.style.zoom = zoom < 1 ? String(zoom) : '';
        // Sharp pixels while the picture is drawn at least pixel for pixel; smoothed
        // below that, where dropping pixels would drop whole lines.
        $('picture').style.imageRendering = zoom * window.devicePixelRatio < 1 ? 'auto' : '';
    }

    // --- Texts (web/words.js): texts of this script are marked for the catalogue as
    // the desktop's are.
    const { tr, fill, withoutMnemonic } = zavavWords;
    const sources = [...document.querySelectorAll('[data-tr]')].map((el) => [el, el.textContent]);
    let language = 'ja';

    // Marks a text for the catalogue (scripts/update-translations finds it there);
    // it is translated where it is shown.
    const QT_TRANSLATE_NOOP = (context, source) => source;

    function setLanguage(next) {
        language = next;
        document.documentElement.lang = next;
        for (const [el, source] of sources) {
            let text = tr(el.dataset.tr, source);
            if ('menu' in el.dataset) {
                text = withoutMnemonic(text);
            }
            el.textContent = text;
        }
        document.title = $('caption').textContent;
        $('page').setAttribute('aria-label', tr('WebPage', QT_TRANSLATE_NOOP('WebPage', 'ページ')));
        $('share-link').setAttribute('aria-label', tr('WebPage', QT_TRANSLATE_NOOP('WebPage', 'この実行を再現するリンク')));
        $('about-icon').setAttribute('aria-label', tr('WebPage', QT_TRANSLATE_NOOP('WebPage', 'Zavav のアイコン')));
        if (zavav) {
            writeFields();
        }
        $('help').href = `guide/${next}.html`;
        fitWidth();
        showLab();
        document.dispatchEvent(new CustomEvent('zavav-language'));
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

    // --- Links: #seed=N&model=hidden|quantum&sets=excluded|all pins a run. The
    // module reads and writes them, with the program's names of the choices; the page
    // knows a choice only as the place of its radio button.
    function readLink() {
        putText(zavav, location.hash.slice(1));
        const unreadable = takeText(zavav, zavav._zavav_address_read());
        const seed = zavav._zavav_address_seed();
        const place = (n) => (n < 0 ? null : n);
        return {
            seed: seed < 0 ? null : seed,
            model: place(zavav._zavav_address_model()),
            sets: place(zavav._zavav_address_sets()),
            unreadable,
        };
    }

    function linkFor(run) {
        const url = new URL(location.href);
        url.hash = takeText(zavav, zavav._zavav_address_of_run(run.seed, run.model, run.sets));
        return url.href;
    }

    // A whole number as the program reads one: the number, or why it is not one (in
    // both languages).
    function readWholeNumber(text, min, max) {
        putText(zavav, text);
        const refused = zavav._zavav_read_whole_number(min, max);
        return refused ? { why: takeRefusal(zavav, refused) } : { value: zavav._zavav_number() };
    }

    // A first seed of the lab as the program reads one (up to 2^32 - 1).
    function readSeed(text) {
        putText(zavav, text);
        const refused = zavav._zavav_read_seed(0);
        return refused ? { why: takeRefusal(zavav, refused) } : { value: zavav._zavav_number() };
    }

    // --- The dialog.
    let zavav = null;
    let pinnedSeed = null; // a link's seed: every run takes it
    let lastRun = null; // what the share link reproduces
    let lastSeen = null; // the options the last change was measured against

    const fieldIds = ['commonCounts', 'measureLCounts', 'measureRCounts', 'unlikeCount', 'unlikeRate'];
    // The radio buttons of a group, in the dialog's order: the order of the choices.
    const radios = (group) => [...document.querySelectorAll(`input[name="${group}"]`)];
    const checked = (group) => radios(group).findIndex((radio) => radio.checked);
    const options = () => ({ model: checked('model'), sets: checked('sets') });

    // A message of the page in a status line; kept by its source text, so that a
    // switch of language says it again.
    function tell(el, source, ...args) {
        el.dataset.source = source;
        el.dataset.args = JSON.stringify(args);
        el.textContent = source ? fill(tr('WebPage', source), args) : '';
    }

    function tellAgain(el) {
        tell(el, el.dataset.source || '', ...JSON.parse(el.dataset.args || '[]'));
    }

    const say = (source, ...args) => tell($('notice'), source, ...args);

    function writeFields() {
        $('page').value = String(zavav._zavav_page_number());
        fieldIds.forEach((id, i) => {
            $(id).value = zavav.UTF8ToString(zavav._zavav_field(i));
        });
        writeTrialTable();
    }

    // The trials of the page on the screen as a table, in the picture's rows and
    // marks, under the dialog's names of the rows: what a screen reader reads for
    // the picture.
    function writeTrialTable() {
        const page = zavav._zavav_page_number();
        const label = fill(tr('WebPage', QT_TRANSLATE_NOOP('WebPage', '試行の表の絵、ページ %1')), [page]);
        $('picture').setAttribute('aria-label', label);
        const table = $('picture-table');
        table.caption.textContent = label;
        const [shown, ...trials] = takeText(zavav, zavav._zavav_page_trials()).split('\n').filter(Boolean);
        const names = [...document.querySelectorAll('.picture-box .label')].map((el) => el.textContent);
        const square = (v) => (v === 0 ? '■' : '□');
        const arrow = (v) => (v === 0 ? '↑' : '↓');
        // By PictureRow: the names of its rows, and its cells from a trial's values.
        const rows = [
            [[names[0]], (t) => [t[1] + 1]],
            [[names[1]], (t) => [t[2] + 1]],
            [[names[2]], (t) => [t[3] + 1]],
            [[names[3], names[4]], (t) => [square(t[4]), square(t[5])]],
            [[names[5], names[6]], (t) => [arrow(t[6]), arrow(t[7])]],
            [[names[7]], (t) => [t[8] === 1 ? '□' : '']],
        ];
        const used = shown ? shown.trim().split(' ').map((n) => rows[Number(n)]) : [];
        const cell = (tag, text) => {
            const el = document.createElement(tag);
            el.textContent = String(text);
            return el;
        };
        table.tHead.rows[0].replaceChildren(
            ...(used.length ? [tr('WebPage', QT_TRANSLATE_NOOP('WebPage', '試行')), ...used.flatMap(([heads]) => heads)] : []).map((text) =>
                cell('th', text),
            ),
        );
        table.tBodies[0].replaceChildren(
            ...trials.map((line) => {
                const values = line.trim().split(' ').map(Number);
                const row = document.createElement('tr');
                row.append(cell('th', String(values[0]).padStart(3, '0')), ...used.flatMap(([, cells]) => cells(values)).map((text) => cell('td', text)));
                return row;
            }),
        );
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
        zavav._zavav_run(seed, chosen.model, chosen.sets);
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
        tell($('announce'), QT_TRANSLATE_NOOP('WebPage', '実行しました。異スピンの出現回数 %1、出現確率 %2'), $('unlikeCount').value, $('unlikeRate').value);
        document.dispatchEvent(new CustomEvent('zavav-run'));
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
        zavav._zavav_options_changed(now.model);
        writeFields();
    }

    function applyLink() {
        const link = readLink();
        pinnedSeed = link.seed;
        if (link.model !== null) {
            radios('model')[link.model].checked = true;
        }
        if (link.sets !== null) {
            radios('sets')[link.sets].checked = true;
        }
        say(link.unreadable ? QT_TRANSLATE_NOOP('WebPage', 'リンクの読めない項目を無視しました: %1') : '', link.unreadable);
    }

    async function share() {
        const field = $('share-link');
        field.value = linkFor(lastRun);
        field.hidden = false;
        field.select();
        try {
            await navigator.clipboard.writeText(field.value);
            say(QT_TRANSLATE_NOOP('WebPage', 'この実行を再現するリンクをコピーしました。'));
        } catch {
            // No clipboard outside secure pages: the selected link is there to copy.
            say(QT_TRANSLATE_NOOP('WebPage', 'この実行を再現するリンクです。コピーしてください。'));
        }
    }

    // --- The lab: batches of runs in workers, drawn as a histogram and a table.
    let labBatch = null;
    // The lab's code, compiled once and handed to every worker: they share the
    // browser's compiled (and, once hot, optimised) code, batch after batch.
    let labCode = null;

    function compileLab() {
        labCode ??= fetch('zavav_lab.wasm')
            .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.statusText))))
            .then((bytes) => WebAssembly.compile(bytes));
        return labCode;
    }

    // The last batch of each model, as the statistics window keeps them: the charts
    // overlay them and the summary gives each its column. The pair table and the JSON
    // are of the latest.
    const labKept = new Map(); // place of the model -> { batch, summary, convergence, json }
    let labLatest = null;
    const labCharts = { histogram: $('lab-histogram'), convergence: $('lab-convergence') };
    zavavLabCharts.follow(labCharts);

    function showLab() {
        const kept = [...labKept.keys()].sort().map((place) => labKept.get(place));
        // The summary's rows, in the lab's words: the sixth and seventh are the lowest
        // and the highest run, which the histogram's legend gives too.
        const rows = kept.map((k) => k.summary[language]);
        const extremes = { lowest: rows[0]?.[5][0], highest: rows[0]?.[6][0] };
        const head = document.createElement('tr');
        head.append(document.createElement('td'));
        for (const k of kept) {
            const title = document.createElement('th');
            title.scope = 'col';
            title.textContent = zavavLabCharts.label(k.batch);
            head.append(title);
        }
        $('lab-summary').tHead.replaceChildren(...(kept.length ? [head] : []));
        $('lab-summary').tBodies[0].replaceChildren(
            ...(rows[0] ?? []).map(([label], i) => {
                const row = document.createElement('tr');
                const name = document.createElement('th');
                name.scope = 'row';
                name.textContent = label;
                row.append(name);
                for (const r of rows) {
                    row.insertCell().textContent = r[i][1];
                }
                return row;
            }),
        );
        const cells = $('lab-pairs').rows;
        for (let l = 0; l < 3; ++l) {
            for (let r = 0; r < 3; ++r) {
                const cell = cells[l + 1].cells[r + 1];
                if (!labLatest) {
                    cell.textContent = '';
                    continue;
                }
                const trials = labLatest.batch.pairTrials[l][r];
                const unlike = labLatest.batch.pairUnlike[l][r];
                cell.textContent = `${trials ? (unlike / trials).toFixed(4) : '—'} (${unlike}/${trials})`;
            }
        }
        $('lab-pairs-of').textContent = labLatest ? zavavLabCharts.label(labLatest.batch) : '';
        $('lab-json').textContent = labLatest ? labLatest.json : '';
        zavavLabCharts.show(labCharts, kept, extremes);
    }

    function stopLab() {
        for (const worker of labBatch?.workers ?? []) {
            worker.terminate();
        }
        labBatch = null;
        $('lab-run').disabled = false;
        $('lab-stop').disabled = true;
    }

    // A batch is split into shares of consecutive seeds, one per worker (as many as the
    // processor has threads, up to 8). Each worker counts its share; when all are
    // counted, the first reads them back and merges them into the batch.
    function runLab() {
        const runsRead = readWholeNumber($('lab-runs').value, 1, 100000);
        if (runsRead.why) {
            tell($('lab-status'), QT_TRANSLATE_NOOP('WebPage', '実行回数: %1'), runsRead.why);
            return;
        }
        // No first seed: the link's, else the clock's.
        const seedText = $('lab-seed').value;
        const seedRead = seedText === '' ? { value: pinnedSeed ?? zavav._zavav_clock_seed() >>> 0 } : readSeed(seedText);
        if (seedRead.why) {
            tell($('lab-status'), QT_TRANSLATE_NOOP('WebPage', '最初のシード: %1'), seedRead.why);
            return;
        }
        const runs = runsRead.value;
        const seedFrom = seedRead.value;
        stopLab();
        const choices = options();
        const count = Math.max(1, Math.min(navigator.hardwareConcurrency || 1, 8, runs));
        const batch = { workers: [], done: [], shares: [], counts: [], started: Infinity, waiting: count };
        labBatch = batch;
        $('lab-run').disabled = true;
        $('lab-stop').disabled = false;
        $('lab-progress').max = runs;
        $('lab-progress').value = 0;
        tell($('lab-status'), '');
        const finish = (result) => {
            const milliseconds = performance.timeOrigin + performance.now() - batch.started;
            stopLab();
            $('lab-progress').value = runs;
            tell($('lab-status'), QT_TRANSLATE_NOOP('WebPage', '%1 回の実行: %2 ミリ秒'), zavavLabCharts.grouped(runs), zavavLabCharts.grouped(milliseconds));
            $('lab-status').dataset.milliseconds = String(milliseconds);
            $('lab-status').dataset.workers = String(count);
            labLatest = { ...result, batch: JSON.parse(result.json) };
            labKept.set(choices.model, labLatest);
            showLab();
        };
        const counted = (i, data) => {
            batch.shares[i] = data.share;
            batch.counts[i] = data.counts;
            batch.started = Math.min(batch.started, data.started);
            if (--batch.waiting === 0) {
                batch.workers[0].postMessage({ merge: batch.shares, counts: batch.counts }, batch.counts);
            }
        };
        const start = (code) => {
            if (batch !== labBatch) {
                return;
            }
            let offset = 0;
            for (let i = 0; i < count; ++i) {
                const share = Math.floor(runs / count) + (i < runs % count ? 1 : 0);
                const worker = new Worker('lab_worker.js');
                batch.workers.push(worker);
                batch.done.push(0);
                // Workers of a stopped batch may still report (an error as they are torn
                // down): only the current batch speaks.
                worker.onmessage = ({ data }) => {
                    if (batch !== labBatch) {
                        return;
                    }
                    if (data.result) {
                        finish(data.result);
                    } else if (data.share) {
                        counted(i, data);
                    } else {
                        batch.done[i] = data.done;
                        $('lab-progress').value = batch.done.reduce((a, b) => a + b, 0);
                    }
                };
                worker.onerror = (event) => {
                    event.preventDefault();
                    if (batch !== labBatch) {
                        return;
                    }
                    stopLab();
                    tell($('lab-status'), QT_TRANSLATE_NOOP('WebPage', 'このブラウザではラボを使えません。'));
                };
                // Seeds run on from 4294967295 to 0.
                worker.postMessage({ code, count: { seedFrom: (seedFrom + offset) >>> 0, runs: share, ...choices } });
                offset += share;
            }
        };
        // A browser without WebAssembly's vector instructions cannot compile the lab.
        compileLab().then(start, () => {
            labCode = null;
            if (batch === labBatch) {
                stopLab();
                tell($('lab-status'), QT_TRANSLATE_NOOP('WebPage', 'このブラウザではラボを使えません。'));
            }
        });
    }

    place();
    drawXpm($('icon-32').textContent, $('about-icon'));
    $('favicon').href = drawXpm($('icon-16').textContent, document.createElement('canvas')).toDataURL();
    setLanguage(preferredLanguage());
    window.addEventListener('resize', fitWidth);
    narrow.addEventListener('change', () => {
        place();
        fitWidth();
    });
    $('lang').addEventListener('click', () => {
        setLanguage(language === 'ja' ? 'en' : 'ja');
        tellAgain($('notice'));
        tellAgain($('lab-status'));
    });
    $('about').addEventListener('click', () => $('about-box').showModal());
    // F1 opens the guide, as in the desktop program.
    window.addEventListener('keydown', (event) => {
        if (event.key === 'F1') {
            event.preventDefault();
            window.open($('help').href, '_blank');
        }
    });

    createZavav().then((module) => {
        zavav = module;
        $('copyright').textContent = zavav.UTF8ToString(zavav._zavav_copyright());
        applyLink();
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
        $('lab-run').addEventListener('click', runLab);
        $('lab-stop').addEventListener('click', () => {
            stopLab();
            tell($('lab-status'), QT_TRANSLATE_NOOP('WebPage', '中止しました。'));
        });
        $('lab-run').disabled = false;
        $('run').disabled = false;
        $('run').focus();
        // The page's other views (web/device.js) take the module from here.
        document.dispatchEvent(new CustomEvent('zavav-ready', { detail: { module: zavav } }));
        document.documentElement.dataset.ready = '1';
    }, () => {
        // Opened as a file, or a browser without WebAssembly: say so instead of a dead button.
        say(QT_TRANSLATE_NOOP('WebPage', 'シミュレータを読み込めませんでした。ウェブサーバーから開いてください。'));
    });
})();
