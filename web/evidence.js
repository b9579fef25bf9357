// The page's evidence panel: Delft's counts worked out line by line, the other tests'
// published figures, the two-setting experiment with its S gauge, and how far luck
// goes, as a binomial chart and a histogram of S simulated in a worker. Every figure is
// read from the explorer's module (zavav_explore.wasm): the records are the JSON that
// `zavav-cli evidence --json` prints.
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);

    // --- Texts (web/words.js): the page's language is the one page.js chose.
    const { language, tr, fill } = zavavWords;
    // Marks a text for the catalogue (scripts/update-translations finds it here); it
    // is translated where it is shown.
    const QT_TRANSLATE_NOOP = (context, source) => ({ context, source });
    const say = (text, ...args) => fill(tr(text.context, text.source), args);
    const fixed = (value, decimals = 4) => (Number.isFinite(value) ? value.toFixed(decimals) : '-');
    const whole = (n) => n.toLocaleString('en-US');
    // A chance as every screen writes it, by the module's one rule.
    function chance(value) {
        return Number.isFinite(value) ? takeText(engine, engine._zavav_evidence_chance_text(value)) : '-';
    }
    // A published figure as its paper writes it (3.74 × 10⁻³¹), by the module's rule.
    function published(value) {
        return takeText(engine, engine._zavav_evidence_published_text(value));
    }

    const evidenceLink = () => new URLSearchParams(location.hash.slice(1)).has('evidence');

    let engine = null;
    let colours = null;
    let records = null; // zavav-cli evidence --json, parsed
    let recordWords = null; // each record's place and kind of P, in both languages
    let table = null; // Delft's table worked out
    let choice = 0; // the luck chart's trials, by place among the choices
    let chsh = null; // the two-setting view, parsed
    let histogram = null; // luck's histogram so far, parsed

    function element(tag, properties = {}, ...children) {
        const el = document.createElement(tag);
        Object.assign(el, properties);
        el.append(...children);
        return el;
    }

    const recordWord = (i, key) => recordWords[i][key][language()];

    // --- Delft's table and the lines that work it out.
    function showTable() {
        const body = $('evidence-table').tBodies[0];
        body.replaceChildren(
            ...table.rows.map((row) =>
                element(
                    'tr',
                    {},
                    element('th', { scope: 'row', textContent: `(${row.left}, ${row.right})` }),
                    ...row.outcomes.map((n) => element('td', { textContent: String(n) })),
                    element('td', { textContent: String(row.trials) }),
                    element('td', { textContent: String(row.alike) }),
                    element('td', { textContent: String(row.unlike) }),
                    element('td', { className: 'evidence-correlation', textContent: fixed(row.correlation) }),
                    element('td', { className: 'evidence-row-wins', textContent: String(row.wins) }),
                ),
            ),
        );
        $('evidence-trials').textContent = String(table.trials);
        $('evidence-s-error').textContent = `± ${fixed(table.SError)}`;
        $('evidence-delft-s').textContent = fixed(table.S);
        $('evidence-wins').textContent = String(table.wins);

        const lines = table.rows.map((row) => {
            const [pp, pm, mp, mm] = row.outcomes;
            return say(
                QT_TRANSLATE_NOOP('WebPage', '%1: 同スピン %2、異スピン %3、E%1 = (%4 − %5)/%6 = %7、勝ち %8'),
                `(${row.left}, ${row.right})`,
                `${pp} + ${mm} = ${row.alike}`,
                `${pm} + ${mp} = ${row.unlike}`,
                row.alike,
                row.unlike,
                row.trials,
                fixed(row.correlation),
                row.wins,
            );
        });
        const e = table.rows.map((row) => fixed(row.correlation));
        // The same in both languages: nothing to translate.
        lines.push(fill('S = %1 + %2 + %3 − (%4) = %5 ± %6', [e[0], e[1], e[2], e[3], fixed(table.S), fixed(table.SError)]));
        lines.push(
            say(
                QT_TRANSLATE_NOOP('WebPage', '勝った試行：%1 + %2 + %3 + %4 = %6 回中 %5 回、%7 %'),
                ...table.rows.map((row) => row.wins),
                table.wins,
                table.trials,
                (table.winRate * 100).toFixed(1),
            ),
        );
        $('evidence-lines').replaceChildren(...lines.map((line) => element('li', { textContent: line })));

        const delft = records.experiments.findIndex((r) => r.name === table.name);
        const record = records.experiments[delft];
        $('evidence-tail').textContent = say(
            QT_TRANSLATE_NOOP('WebPage', '局所モデルが %1 回中 %2 回以上勝つ確率は多くて P(X ≥ %2) = %3（X は n = %1、p = 3/4 の二項分布）'),
            table.trials,
            table.wins,
            chance(table.localTail),
        );
        $('evidence-tail').dataset.tail = String(table.localTail);
        $('evidence-paper-p').textContent = say(QT_TRANSLATE_NOOP('WebPage', '論文の値：%1'), publishedFigures(record, delft));
        $('evidence-citation').replaceChildren(...citation(record));
        $('evidence-counts-source').textContent = say(QT_TRANSLATE_NOOP('WebPage', '表の数の出典：%1'), record.source.counts);
    }

    // "S = 2.42 ± 0.20, P ≤ 0.039 (at most, even allowing for memory in the devices)".
    function publishedFigures(record, i) {
        const p = record.published;
        const relation = { 'significance-level': '<', 'smallest-adjusted-for-settings': '=' }[p.PKind] ?? '≤';
        const parts = [];
        if (p.S !== null) {
            parts.push(`S = ${takeText(engine, engine._zavav_evidence_published_s_text(i))}`);
        }
        parts.push(`P ${relation} ${published(p.P)}`);
        return say(QT_TRANSLATE_NOOP('WebPage', '%1（%2）'), parts.join(', '), recordWord(i, 'pKind'));
    }

    // The paper's citation with its DOI as a link.
    function citation(record) {
        const text = record.source.paper;
        const at = text.lastIndexOf('doi:');
        const link = element('a', { href: `https://doi.org/${record.source.doi}`, textContent: text.slice(at) });
        return [text.slice(0, at), link];
    }

    function showOthers() {
        const rows = [];
        records.experiments.forEach((record, i) => {
            if (record.name === table.name) {
                return;
            }
            rows.push(
                element(
                    'tr',
                    {},
                    element('th', { scope: 'row', textContent: `${recordWord(i, 'place')} ${record.year}` }),
                    element('td', { textContent: record.inequality ?? '-' }),
                    element('td', { className: 'evidence-published', textContent: publishedFigures(record, i) }),
                    element('td', {}, ...citation(record)),
                ),
            );
        });
        $('evidence-others').tBodies[0].replaceChildren(...rows);
    }

    // --- The two-setting experiment.
    const modelNames = ['quantum', 'sets', 'dialog', 'signalling', 'source-aware', 'detection'];
    const angleBoxes = [];
    // Each box's refusal ({ name, why }), or null: a box the tool would refuse is marked,
    // and S waits for it.
    const angleRefusals = [null, null, null, null];

    function buildChsh() {
        const angles = $('evidence-chsh-angles');
        ['A0', 'A1', 'B0', 'B1'].forEach((name, k) => {
            const box = element('input', { type: 'text', inputMode: 'decimal', autocomplete: 'off', className: 'explore-angle' });
            box.addEventListener('input', () => {
                putText(engine, box.value);
                const refused = engine._zavav_chsh_read_angle(k);
                angleRefusals[k] = refused ? { name, why: takeRefusal(engine, refused) } : null;
                box.setAttribute('aria-invalid', refused ? 'true' : 'false');
                showChsh();
            });
            angleBoxes.push(box);
            angles.append(element('label', { className: 'evidence-angle' }, `${name} `, box, '°'));
        });
    }

    function showChshState() {
        $('evidence-chsh-model').value = modelNames[engine._zavav_chsh_model()];
        angleBoxes.forEach((box, k) => {
            box.value = String(engine._zavav_chsh_angle(k));
            box.setAttribute('aria-invalid', 'false');
            angleRefusals[k] = null;
        });
        $('evidence-chsh-efficiency').value = String(engine._zavav_chsh_efficiency());
    }


    function showChsh() {
        chsh = JSON.parse(takeText(engine, engine._zavav_chsh_view()));
        $('evidence-chsh-detection').hidden = !chsh.reads.efficiency;
        $('evidence-chsh-efficiency-text').textContent = fixed(engine._zavav_chsh_efficiency(), 3);
        const s = chsh.S ?? NaN;
        $('evidence-chsh-s').textContent = fixed(s);
        $('evidence-chsh-s').dataset.s = String(s);
        $('evidence-chsh-s').setAttribute('aria-label', `S = ${fixed(s)}`);
        // A box's own refusal first: it says which box and why; both lines' words, with
        // the local bounds' condition, come from the view.
        const box = angleRefusals.find((refusal) => refusal !== null);
        $('evidence-chsh-standing').textContent = box ? `${box.name}: ${fill('%1', [box.why])}` : chsh.refusal ? chsh.refusal.text : chsh.standingText[language()];
        $('evidence-chsh-wins').textContent = chsh.refusal ? '' : fill(chsh.winRateText[language()], [fixed(chsh.winRate), fixed(chsh.localWinBound)]);
        const cells = $('evidence-chsh-correlations').tBodies[0].rows;
        for (let a = 0; a < 2; ++a) {
            for (let b = 0; b < 2; ++b) {
                const cell = cells[a].cells[b + 1];
                const e = chsh.correlations?.[a][b] ?? NaN;
                cell.textContent = fixed(e);
                // A refused state has no correlations to shade.
                cell.style.background = chsh.refusal ? '' : chsh.correlationCells[a][b].shade;
                cell.style.color = !chsh.refusal && chsh.correlationCells[a][b].light ? '#fff' : '#000';
            }
        }
        drawGauge();
    }

    const svgNs = 'http://www.w3.org/2000/svg';
    function svg(tag, attributes = {}, text) {
        const el = document.createElementNS(svgNs, tag);
        for (const [name, value] of Object.entries(attributes)) {
            el.setAttribute(name, String(value));
        }
        if (text !== undefined) {
            el.textContent = text;
        }
        return el;
    }

    // |S| on a line from 0 to the gauge's top, the local bound and Tsirelson's bound marked.
    function drawGauge() {
        const gauge = $('evidence-chsh-gauge');
        const [left, right, y] = [14, 386, 30];
        const x = (value) => left + (value / chsh.gaugeTop) * (right - left);
        const parts = [svg('line', { x1: left, y1: y, x2: right, y2: y, stroke: '#000' })];
        for (let value = 0; value <= chsh.gaugeTop; ++value) {
            parts.push(svg('line', { x1: x(value), y1: y - 4, x2: x(value), y2: y + 4, stroke: '#000' }));
            parts.push(svg('text', { x: x(value), y: y + 16, 'text-anchor': 'middle' }, String(value)));
        }
        const [local, quantum] = chsh.gaugeMarks;
        for (const [value, label, colour] of [
            [local, say(QT_TRANSLATE_NOOP('WebPage', '2 局所モデルの上限')), colours.local],
            [quantum, say(QT_TRANSLATE_NOOP('WebPage', '2√2 量子力学の上限')), colours.quantum],
        ]) {
            parts.push(svg('line', { x1: x(value), y1: y - 10, x2: x(value), y2: y + 8, stroke: colour, 'stroke-width': 2, class: 'evidence-gauge-mark', 'data-value': value }));
            parts.push(svg('text', { x: x(value) + (value === local ? -3 : 3), y: y - 13, fill: colour, 'text-anchor': value === local ? 'end' : 'start' }, label));
        }
        if (Number.isFinite(chsh.gauge)) {
            parts.push(svg('path', { d: `M${x(chsh.gauge)},${y + 2} l-6,10 h12 z`, fill: colours.mark, class: 'evidence-gauge-pointer', 'data-value': chsh.gauge }));
        }
        gauge.replaceChildren(...parts);
        gauge.setAttribute(
            'aria-label',
            say(QT_TRANSLATE_NOOP('WebPage', 'S のゲージ：|S| = %1（局所モデルの上限 2、量子力学の上限 2√2 ≈ 2.83）'), fixed(chsh.gauge ?? NaN)),
        );
    }

    // --- Luck: a bar chart on a canvas, for the binomial chart and the histogram.
    // bars: [from, to, height, shaded]; the mark an upright line at x = mark.
    function drawBars(canvas, { low, high, step, label, top, topStep, topLabel, bars, mark, markLabel, title }) {
        const context = canvas.getContext('2d');
        const { width, height } = canvas;
        const box = { left: 58, right: width - 14, top: 42, bottom: height - 34 };
        const x = (value) => box.left + ((value - low) / (high - low)) * (box.right - box.left);
        const y = (value) => box.bottom - (value / top) * (box.bottom - box.top);
        context.fillStyle = '#fff';
        context.fillRect(0, 0, width, height);
        context.font = '12px sans-serif';
        context.fillStyle = '#000';
        context.textAlign = 'center';
        context.fillText(title, width / 2, 16);
        context.strokeStyle = '#e4e4e4';
        context.textAlign = 'right';
        for (let k = 0; k * topStep <= top * (1 + 1e-9); ++k) {
            const value = k * topStep;
            context.beginPath();
            context.moveTo(box.left, y(value) + 0.5);
            context.lineTo(box.right, y(value) + 0.5);
            context.stroke();
            context.fillText(topLabel(value), box.left - 4, y(value) + 4);
        }
        for (const [from, to, value, shaded] of bars) {
            context.fillStyle = shaded ? colours.breaks : colours.local;
            const left = Math.max(box.left, x(from));
            const right = Math.min(box.right, x(to));
            if (right > left) {
                context.fillRect(left, y(value), Math.max(1, right - left), box.bottom - y(value));
            }
        }
        context.fillStyle = '#000';
        context.textAlign = 'center';
        for (let k = Math.ceil(low / step - 1e-9); k * step <= high + 1e-9; ++k) {
            const value = k * step;
            context.fillText(label(value), x(value), box.bottom + 16);
        }
        context.strokeStyle = '#000';
        context.strokeRect(box.left + 0.5, box.top + 0.5, box.right - box.left, box.bottom - box.top);
        context.strokeStyle = colours.mark;
        context.setLineDash([4, 3]);
        context.lineWidth = 1.5;
        context.beginPath();
        context.moveTo(x(mark), box.top);
        context.lineTo(x(mark), box.bottom);
        context.stroke();
        context.setLineDash([]);
        context.lineWidth = 1;
        context.fillStyle = colours.mark;
        const onLeft = x(mark) > (box.left + box.right) / 2;
        context.textAlign = onLeft ? 'right' : 'left';
        context.fillText(markLabel, x(mark) + (onLeft ? -4 : 4), box.top - 6);
    }

    const trialChoices = () => [...Array(engine._zavav_evidence_luck_choice_count()).keys()].map((k) => engine._zavav_evidence_luck_choice(k));

    function showLuckChart() {
        const chart = JSON.parse(takeText(engine, engine._zavav_evidence_luck_chart(choice)));
        const canvas = $('evidence-luck-chart');
        const first = chart.wins[0];
        drawBars(canvas, {
            low: first - 0.5,
            high: chart.wins[chart.wins.length - 1] + 0.5,
            step: chart.winsStep,
            label: (value) => String(value),
            top: chart.chanceTop,
            topStep: chart.chanceStep,
            topLabel: (value) => String(Number(value.toPrecision(6))),
            bars: chart.wins.map((wins, i) => [wins - 0.5, wins + 0.5, chart.chances[i], wins >= chart.mark]),
            mark: chart.mark - 0.5,
            markLabel: say(QT_TRANSLATE_NOOP('WebPage', '実験の勝ち：%1 回'), chart.mark),
            title: say(QT_TRANSLATE_NOOP('WebPage', '局所モデルの勝ちの回数：Binomial(%1, 3/4)'), chart.trials),
        });
        const tail = say(QT_TRANSLATE_NOOP('WebPage', 'P(X ≥ %1) = %2（n = %3 回の試行、実験の勝率 %4 %）'), chart.mark, chance(chart.tail), chart.trials, (table.winRate * 100).toFixed(1));
        $('evidence-luck-tail').textContent = tail;
        Object.assign($('evidence-luck-tail').dataset, { tail: String(chart.tail), trials: String(chart.trials), mark: String(chart.mark) });
        canvas.setAttribute(
            'aria-label',
            say(
                QT_TRANSLATE_NOOP('WebPage', '局所モデルが %1 回の試行で勝つ回数の分布、平均 %2、標準偏差 %3。影の部分、%4 回以上の確率は %5'),
                chart.trials,
                fixed(chart.mean, 1),
                fixed(chart.spread, 2),
                chart.mark,
                chance(chart.tail),
            ),
        );
    }

    function showHistogram() {
        const canvas = $('evidence-luck-histogram');
        const trials = trialChoices()[choice];
        const h = histogram;
        const title = say(QT_TRANSLATE_NOOP('WebPage', '局所モデルの S：%1 試行ずつの実行'), whole(trials));
        if (h === null) {
            const context = canvas.getContext('2d');
            context.fillStyle = '#fff';
            context.fillRect(0, 0, canvas.width, canvas.height);
            context.fillStyle = '#000';
            context.font = '12px sans-serif';
            context.textAlign = 'center';
            context.fillText(title, canvas.width / 2, 16);
            $('evidence-luck-share').textContent = '';
            delete $('evidence-luck-share').dataset.share;
            canvas.setAttribute('aria-label', title);
            return;
        }
        // The runs' axis as the chance axis of the binomial chart is made: a tenth above
        // the tallest bar, in the view's steps.
        const runsStep = Math.max(1, engine._zavav_evidence_nice_step(Math.max(1, h.tallest) * 1.1, 5));
        const runsTop = Math.ceil((Math.max(1, h.tallest) * 1.1) / runsStep) * runsStep;
        drawBars(canvas, {
            low: h.low,
            high: h.high,
            step: h.step,
            label: (value) => String(Number(value.toFixed(6))),
            top: runsTop,
            topStep: runsStep,
            topLabel: (value) => whole(Math.round(value)),
            bars: h.from.map((from, i) => [from, from + h.binWidth, h.runs[i], from >= h.mark]),
            mark: h.mark,
            markLabel: `S = ${fixed(h.mark, 2)}`,
            title,
        });
        const share = say(
            QT_TRANSLATE_NOOP('WebPage', 'S ≥ %1 の実行：%3 回中 %2 回、割合 %4'),
            fixed(h.mark, 2),
            whole(h.atLeastMark),
            whole(h.totalRuns),
            chance(h.shareAtLeastMark),
        );
        $('evidence-luck-share').textContent = share;
        Object.assign($('evidence-luck-share').dataset, { share: String(h.shareAtLeastMark), runs: String(h.totalRuns), atLeast: String(h.atLeastMark) });
        canvas.setAttribute('aria-label', `${title}. ${share}`);
    }


    // --- Luck's histogram in a worker: parts of runs, progress after each; the stop
    // button ends the worker.
    let running = null;
    let status = [null, []];
    function tell(text, ...args) {
        status = [text, args];
        $('evidence-luck-status').textContent = text ? say(text, ...args) : '';
    }

    // Every way a run ends (done, Stop, a new address, another choice of trials, a
    // browser that cannot) goes through here, so that the bar and the status line say
    // how it ended: the bar full only when the run was done.
    function endLuck(done, text, ...args) {
        running?.terminate();
        running = null;
        $('evidence-luck-run').disabled = false;
        $('evidence-luck-stop').disabled = true;
        $('evidence-luck-progress').value = done ? 1 : 0;
        tell(text, ...args);
    }

    function runLuck() {
        if ($('evidence-luck-seed').value === '') {
            $('evidence-luck-seed').value = String(Math.floor(Date.now() / 1000));
        }
        const seed = $('evidence-luck-seed').value;
        putText(engine, seed);
        const refused = engine._zavav_evidence_read_seed();
        if (refused) {
            tell(QT_TRANSLATE_NOOP('WebPage', 'シード: %1'), takeRefusal(engine, refused));
            return;
        }
        endLuck(false, null);
        histogram = null;
        showHistogram();
        const worker = new Worker('evidence_worker.js');
        running = worker;
        $('evidence-luck-run').disabled = true;
        $('evidence-luck-stop').disabled = false;
        $('evidence-luck-progress').value = 0;
        tell(QT_TRANSLATE_NOOP('WebPage', 'シミュレーション中...'));
        worker.onmessage = ({ data }) => {
            if (worker !== running) {
                return;
            }
            $('evidence-luck-progress').value = data.done / data.total;
            histogram = JSON.parse(data.json);
            showHistogram();
            if (data.done === data.total) {
                endLuck(true, QT_TRANSLATE_NOOP('WebPage', '%1 回の実行（シード %2）'), whole(data.total), seed);
                $('evidence-luck-status').dataset.done = '1';
            }
        };
        worker.onerror = (event) => {
            event.preventDefault();
            if (worker === running) {
                endLuck(false, QT_TRANSLATE_NOOP('WebPage', 'このブラウザではシミュレーションを使えません。'));
            }
        };
        delete $('evidence-luck-status').dataset.done;
        worker.postMessage({ choice, seed, memory: $('evidence-luck-model').value === 'memory' });
    }

    // --- The whole panel, again in the other language.
    function show() {
        showTable();
        showOthers();
        showChsh();
        showLuckChart();
        showHistogram();
        tell(status[0], ...status[1]);
    }

    // The address's trials for the luck chart, when it asks for the panel.
    function readAddress() {
        putText(engine, location.hash.slice(1));
        const place = engine._zavav_evidence_address();
        if (place >= 0 && place !== choice) {
            choice = place;
            $('evidence-luck-trials').selectedIndex = choice;
            endLuck(false, null);
            histogram = null;
            showLuckChart();
            showHistogram();
        }
        return place >= 0;
    }

    function start(module) {
        engine = module;
        colours = JSON.parse(takeText(engine, engine._zavav_explore_colours()));
        records = JSON.parse(takeText(engine, engine._zavav_evidence_records()));
        recordWords = JSON.parse(takeText(engine, engine._zavav_evidence_record_words()));
        table = JSON.parse(takeText(engine, engine._zavav_evidence_table()));
        $('evidence-luck-trials').replaceChildren(...trialChoices().map((n) => element('option', { value: String(n), textContent: whole(n) })));
        buildChsh();
        showChshState();
        readAddress();
        show();
        $('evidence-chsh-model').addEventListener('change', () => {
            engine._zavav_chsh_set_model(modelNames.indexOf($('evidence-chsh-model').value));
            showChsh();
        });
        $('evidence-chsh-preset').addEventListener('click', () => {
            [0, 90, 225, 135].forEach((angle, k) => engine._zavav_chsh_set_angle(k, angle));
            showChshState();
            showChsh();
        });
        $('evidence-chsh-efficiency').addEventListener('input', () => {
            engine._zavav_chsh_set_efficiency(Number($('evidence-chsh-efficiency').value));
            showChsh();
        });
        $('evidence-luck-model').addEventListener('change', () => {
            endLuck(false, null);
            histogram = null;
            showHistogram();
        });
        $('evidence-luck-trials').addEventListener('change', () => {
            choice = $('evidence-luck-trials').selectedIndex;
            endLuck(false, null);
            histogram = null;
            showLuckChart();
            showHistogram();
        });
        $('evidence-luck-run').addEventListener('click', runLuck);
        $('evidence-luck-stop').addEventListener('click', () => endLuck(false, QT_TRANSLATE_NOOP('WebPage', '中止しました。')));
        $('evidence-luck-run').disabled = false;
        window.addEventListener('hashchange', () => {
            if (readAddress()) {
                $('evidence').scrollIntoView();
            }
        });
        new MutationObserver(show).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
        $('evidence').dataset.ready = '1';
        if (evidenceLink()) {
            $('evidence').scrollIntoView();
        }
    }

    // The module loads when the panel comes near the screen, or at once for an address
    // that asks for the panel. The explorer panel may have loaded its script already:
    // each panel makes a module of its own from it.
    let loading = false;
    function load() {
        if (loading) {
            return;
        }
        loading = true;
        const made = () => createZavavExplore().then(start);
        if (typeof createZavavExplore === 'function') {
            made();
            return;
        }
        let script = document.querySelector('script[src="zavav_explore.js"]');
        if (!script) {
            script = document.createElement('script');
            script.src = 'zavav_explore.js';
            document.body.append(script);
        }
        script.addEventListener('load', made);
    }

    const near = new IntersectionObserver(
        (entries) => {
            if (entries.some((entry) => entry.isIntersecting)) {
                near.disconnect();
                load();
            }
        },
        { rootMargin: '400px' },
    );
    near.observe($('evidence'));
    if (evidenceLink()) {
        load();
    }
    window.addEventListener('hashchange', () => {
        if (evidenceLink()) {
            load();
        }
    });
})();
