// The page's explorer panel: the explorer's engine (zavav_explore.wasm) behind the
// strategy rows, the angles and the settings' chances, the efficiency, the pair and
// proof tables, the angle scan and the comparison; its simulations run in workers.
// Every figure shown is read from the engine's JSON, the same that `zavav-cli explore`
// prints.
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);
    const setCount = 8;
    const settingCount = 3;
    // The weight controls' range, as the desktop window's; the settings' chances go to
    // 1000 there.
    const weightMax = 100;
    const settingWeightMax = 1000;

    // --- Texts (web/words.js): the page's language is the one page.js chose.
    const { language, tr, fill, withoutMnemonic } = zavavWords;

    // Marks a text for the catalogue (scripts/update-translations finds it here); it
    // is translated where it is shown.
    const QT_TRANSLATE_NOOP = (context, source) => ({ context, source });
    const say = (text, ...args) => fill(tr(text.context, text.source), args);
    // Rates as the desktop window writes them; '-' where there is none.
    const fixed = (value, decimals = 4) => (Number.isFinite(value) ? value.toFixed(decimals) : '-');

    // --- The engine.
    // Whether the address holds the explorer's state (split as the page's reader does).
    const explorerLink = () => new URLSearchParams(location.hash.slice(1)).has('explore');
    let engine = null;
    let view = null; // the engine's view of its state (ExploreViewJson), parsed
    let prediction = null; // the engine's JSON, parsed
    let simulation = null; // the last simulation's JSON, parsed, while it still applies
    let scan = null; // by the settings' chances, which alone change its curves
    let cheat = null; // the best cheat's curve, threshold and singlet's rate, by angles and chances
    let colours = null; // the figures' colours, the desktop's own (from the engine)

    function element(tag, properties = {}, ...children) {
        const el = document.createElement(tag);
        Object.assign(el, properties);
        el.append(...children);
        return el;
    }

    // The strategy rows: the set's legend (↑ a filled square, ↓ a hollow one, as the
    // table picture draws them), a slider and a number for its weight, its own rate.
    const weightSliders = [];
    const weightBoxes = [];
    const setRates = [];
    const setLabels = [];
    // The settings' chances, [side][setting]: left 0, right 1.
    const settingWeightBoxes = [[], []];

    function buildRows() {
        const body = $('explore-sets').tBodies[0];
        for (let s = 0; s < setCount; ++s) {
            const legend = element('span', { className: 'explore-legend' });
            for (let k = 0; k < settingCount; ++k) {
                legend.append(element('span', { className: engine._zavav_explore_answer(s, k) === 0 ? 'up' : 'down' }));
            }
            const slider = element('input', { type: 'range', min: 0, max: weightMax, step: 1 });
            const box = element('input', { type: 'number', min: 0, max: weightMax, step: 0.01, className: 'explore-weight' });
            const label = element('span');
            const rate = element('td', { className: 'explore-number' });
            body.append(element('tr', {}, element('td', {}, legend), element('td', {}, label), element('td', {}, slider), element('td', {}, box), rate));
            weightSliders.push(slider);
            weightBoxes.push(box);
            setLabels.push(label);
            setRates.push(rate);
            slider.addEventListener('input', () => {
                box.value = slider.value;
                engine._zavav_explore_set_weight(s, Number(slider.value));
                changed();
            });
            box.addEventListener('input', () => {
                if (box.value === '' || !box.checkValidity()) {
                    return;
                }
                slider.value = box.value;
                engine._zavav_explore_set_weight(s, Number(box.value));
                changed();
            });
            $('explore-alone-set').append(element('option', { value: s }));
        }
        const angles = $('explore-angles');
        for (let k = 0; k < settingCount; ++k) {
            const box = element('input', { type: 'number', step: 'any', className: 'explore-angle' });
            box.addEventListener('input', () => {
                if (box.value === '' || !box.checkValidity() || !Number.isFinite(Number(box.value))) {
                    return;
                }
                engine._zavav_explore_set_angle(k, Number(box.value));
                changed();
            });
            angles.append(element('label', {}, element('span'), box, '°'));
        }
        const sides = $('explore-setting-weights').tBodies[0].rows;
        for (let side = 0; side < 2; ++side) {
            for (let k = 0; k < settingCount; ++k) {
                const box = element('input', { type: 'number', min: 0, max: settingWeightMax, step: 0.01, className: 'explore-setting-weight' });
                box.addEventListener('input', () => {
                    if (box.value === '' || !box.checkValidity()) {
                        return;
                    }
                    engine._zavav_explore_set_setting_weight(side, k, Number(box.value));
                    changed();
                });
                sides[side].append(element('td', {}, box));
                settingWeightBoxes[side].push(box);
            }
        }
        for (const table of ['explore-pairs', 'explore-left-up', 'explore-right-up']) {
            const t = $(table);
            const head = t.createTHead().insertRow();
            head.append(element('th'));
            for (let r = 0; r < settingCount; ++r) {
                head.append(element('th', { scope: 'col' }));
            }
            const body = t.createTBody();
            for (let l = 0; l < settingCount; ++l) {
                const row = body.insertRow();
                row.append(element('th', { scope: 'row' }));
                for (let r = 0; r < settingCount; ++r) {
                    row.insertCell();
                }
            }
        }
        // The proof: a row per set and a total, a column per setting pair (left-right).
        const proof = $('explore-proof');
        const proofHead = proof.createTHead().insertRow();
        proofHead.append(element('th'));
        for (let l = 0; l < settingCount; ++l) {
            for (let r = 0; r < settingCount; ++r) {
                proofHead.append(element('th', { scope: 'col', textContent: `${l + 1}-${r + 1}` }));
            }
        }
        proofHead.append(element('th', { scope: 'col' }), element('th', { scope: 'col' }), element('th', { scope: 'col' }));
        const proofBody = proof.createTBody();
        for (let s = 0; s <= setCount; ++s) {
            const row = proofBody.insertRow();
            row.append(element('th', { scope: 'row' }));
            for (let c = 0; c < settingCount * settingCount + 3; ++c) {
                row.insertCell();
            }
        }
    }

    // The controls as the engine's state has them.
    function showState() {
        $('explore-model').selectedIndex = engine._zavav_explore_model();
        for (let s = 0; s < setCount; ++s) {
            const weight = engine._zavav_explore_weight(s);
            weightSliders[s].value = String(weight);
            weightBoxes[s].value = String(weight);
        }
        $('explore-angles').querySelectorAll('input').forEach((box, k) => {
            box.value = String(engine._zavav_explore_angle(k));
        });
        $('explore-efficiency').value = String(engine._zavav_explore_efficiency());
        settingWeightBoxes.forEach((boxes, side) =>
            boxes.forEach((box, k) => {
                box.value = String(engine._zavav_explore_setting_weight(side, k));
            }),
        );
    }

    // The settings' chances as one key: the scan and the best cheat follow them.
    const settingWeightsKey = () => [0, 1].map((side) => [0, 1, 2].map((k) => engine._zavav_explore_setting_weight(side, k)).join(',')).join(';');

    // The settings' chances, shown or hidden by the "More" button as in the window.
    function showSettingWeights(shown) {
        $('explore-more').setAttribute('aria-expanded', String(shown));
        $('explore-setting-weights').hidden = !shown;
        showMoreName();
    }

    function showMoreName() {
        const shown = $('explore-more').getAttribute('aria-expanded') === 'true';
        $('explore-more').textContent = withoutMnemonic(
            say(shown ? QT_TRANSLATE_NOOP('ExploreWindow', '詳細(&I) <<') : QT_TRANSLATE_NOOP('ExploreWindow', '詳細(&I) >>')),
        );
    }

    // The dialog model takes the main dialog's two option groups.
    function readDialogChoices() {
        const place = (group) => [...document.querySelectorAll(`input[name="${group}"]`)].findIndex((radio) => radio.checked);
        engine._zavav_explore_set_dialog(Math.max(0, place('model')), Math.max(0, place('sets')));
    }

    // --- Drawing.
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

    // The scale's marks' words, by the reference rate each marks.
    const scaleLabels = {
        '1/2': QT_TRANSLATE_NOOP('ExploreWindow', '1/2 量子力学'),
        '5/9': QT_TRANSLATE_NOOP('ExploreWindow', '5/9 下限'),
    };

    // The rate on one scale from 0 to 1, with the view's reference rates marked.
    function drawScale(rate) {
        const scale = $('explore-scale');
        const left = 12;
        const right = 388;
        const y = 28;
        const x = (value) => left + value * (right - left);
        const parts = [svg('line', { x1: left, y1: y, x2: right, y2: y, stroke: '#000' })];
        for (const [value, label] of [
            [0, '0'],
            [1, '1'],
        ]) {
            parts.push(svg('line', { x1: x(value), y1: y - 4, x2: x(value), y2: y + 4, stroke: '#000' }));
            parts.push(svg('text', { x: x(value), y: y + 16, 'text-anchor': 'middle' }, label));
        }
        // The marks' labels sit on either side of the line, by turns: they are close.
        // The rate's pointer is below it.
        view.scaleMarks.forEach((mark, i) => {
            const [value, label, colour, above] = [mark.rate, say(scaleLabels[mark.label]), [colours.quantum, colours.local][i % 2], i % 2 === 1];
            parts.push(svg('line', { x1: x(value), y1: y - 8, x2: x(value), y2: y + 8, stroke: colour, 'stroke-width': 2, class: 'explore-mark', 'data-rate': value }));
            parts.push(
                svg('text', { x: x(value) + (above ? 3 : -3), y: above ? y - 12 : y + 20, fill: colour, 'text-anchor': above ? 'start' : 'end' }, label),
            );
        });
        if (Number.isFinite(rate)) {
            parts.push(svg('path', { d: `M${x(rate)},${y + 2} l-6,10 h12 z`, fill: colours.local }));
        }
        scale.replaceChildren(...parts);
        scale.setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', '割合の目盛り')));
    }

    // The three settings' directions on each side, as arrows from the two detectors.
    function drawDirections(angles) {
        const view = $('explore-directions');
        const parts = [];
        for (const cx of [55, 165]) {
            parts.push(svg('circle', { cx, cy: 45, r: 36, fill: 'none', stroke: '#ccc' }));
            angles.forEach((angle, k) => {
                // Reduced first: any finite angle, however large, has a direction.
                const radians = ((angle % 360) * Math.PI) / 180;
                const tx = cx + 34 * Math.sin(radians);
                const ty = 45 - 34 * Math.cos(radians);
                parts.push(svg('line', { x1: cx, y1: 45, x2: tx, y2: ty, stroke: colours.settings[k], 'stroke-width': 2 }));
                parts.push(svg('text', { x: cx + 42 * Math.sin(radians), y: 49 - 42 * Math.cos(radians), 'text-anchor': 'middle', fill: colours.settings[k] }, String(k + 1)));
            });
        }
        view.replaceChildren(...parts);
        view.setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', '観測方法の向き')));
    }

    // The scan from the engine, with its chart's rate axis, the desktop chart's own.
    function loadScan() {
        const points = JSON.parse(takeText(engine, engine._zavav_explore_scan()));
        return {
            ...points,
            key: settingWeightsKey(),
            axis: JSON.parse(takeText(engine, engine._zavav_explore_scan_axis())),
        };
    }

    // The unlike rate from 0° to 180°: the singlet's curve, the best local line, the
    // region where the singlet breaks the bound shaded, and the current θ.
    function drawScan(theta) {
        const view = $('explore-scan');
        const box = { left: 48, right: 620, top: 28, bottom: 260 };
        const { axis } = scan;
        const x = (degrees) => box.left + (degrees / 180) * (box.right - box.left);
        const y = (rate) => box.bottom - ((rate - axis.low) / (axis.high - axis.low)) * (box.bottom - box.top);
        const parts = [svg('rect', { x: 0, y: 0, width: 640, height: 300, fill: '#fff' })];
        const points = scan.points;
        // Shaded runs of points where the singlet is below the best local rate.
        const breaks = (i) => engine._zavav_explore_breaks(i) === 1;
        for (let i = 0; i < points.length; ) {
            if (!breaks(i)) {
                ++i;
                continue;
            }
            let j = i;
            while (j + 1 < points.length && breaks(j + 1)) {
                ++j;
            }
            const from = i > 0 ? points[i - 1].theta : points[i].theta;
            const to = j + 1 < points.length ? points[j + 1].theta : points[j].theta;
            parts.push(svg('rect', { x: x(from), y: box.top, width: x(to) - x(from), height: box.bottom - box.top, fill: colours.breaks, class: 'explore-breaks' }));
            i = j + 1;
        }
        for (let k = Math.ceil(axis.low / axis.step - 1e-9); k * axis.step <= axis.high + 1e-9; ++k) {
            const rate = k * axis.step;
            parts.push(svg('line', { x1: box.left, y1: y(rate), x2: box.right, y2: y(rate), stroke: '#e4e4e4' }));
            parts.push(svg('text', { x: box.left - 6, y: y(rate) + 4, 'text-anchor': 'end' }, rate.toFixed(2)));
        }
        const tick = engine._zavav_explore_scan_tick();
        for (let degrees = 0; degrees <= 180; degrees += tick) {
            parts.push(svg('text', { x: x(degrees), y: box.bottom + 16, 'text-anchor': 'middle' }, `${degrees}°`));
        }
        parts.push(svg('rect', { x: box.left, y: box.top, width: box.right - box.left, height: box.bottom - box.top, fill: 'none', stroke: '#000' }));
        const line = (key) => points.map((p, i) => `${i ? 'L' : 'M'}${x(p.theta).toFixed(1)},${y(p[key]).toFixed(1)}`).join('');
        parts.push(svg('path', { d: line('bestLocal'), fill: 'none', stroke: colours.local, 'stroke-width': 2, 'stroke-dasharray': '6 3', class: 'explore-local' }));
        parts.push(svg('path', { d: line('quantum'), fill: 'none', stroke: colours.quantum, 'stroke-width': 2, class: 'explore-quantum' }));
        if (Number.isFinite(theta)) {
            parts.push(svg('line', { x1: x(theta), y1: box.top, x2: x(theta), y2: box.bottom, stroke: colours.mark, 'stroke-dasharray': '3 3', 'stroke-width': 1.5 }));
        }
        const legend = [
            [say(QT_TRANSLATE_NOOP('zavav::Charts', '量子力学')), colours.quantum],
            [say(QT_TRANSLATE_NOOP('zavav::Charts', '局所モデルの最低の割合 %1'), fixed(points[0]?.bestLocal ?? NaN)), colours.local],
            [say(QT_TRANSLATE_NOOP('zavav::Charts', '量子力学が不等式を破る範囲')), colours.breaks],
        ];
        let at = box.left;
        for (const [label, colour] of legend) {
            parts.push(svg('rect', { x: at, y: 8, width: 14, height: 10, fill: colour }));
            const text = svg('text', { x: at + 18, y: 17 }, label);
            parts.push(text);
            at += 30 + label.length * (language() === 'en' ? 6.2 : 12);
        }
        parts.push(svg('text', { x: (box.left + box.right) / 2, y: 292, 'text-anchor': 'middle' }, 'θ'));
        view.replaceChildren(...parts);
        view.setAttribute('aria-label', say(QT_TRANSLATE_NOOP('WebPage', '角度ごとの異スピンの割合')));
    }

    // The detection model's best cheat, from the engine, for the angles shown: its
    // curve r*(η), the threshold (and how the explorer writes it), the singlet's rate.
    // Computed again only when the angles or the settings' chances change; a change of
    // η moves the marks alone.
    function cheatCurve(angles) {
        const key = `${angles.join(',')};${settingWeightsKey()}`;
        if (cheat?.key !== key) {
            const count = engine._zavav_explore_cheat_curve();
            const points = [];
            for (let i = 0; i < count; ++i) {
                points.push({ efficiency: engine._zavav_explore_cheat_efficiency(i), rate: engine._zavav_explore_cheat_rate(i), equalShare: engine._zavav_explore_cheat_equal_share_rate(i) });
            }
            cheat = {
                key,
                points,
                threshold: engine._zavav_explore_threshold(),
                thresholdText: takeText(engine, engine._zavav_explore_threshold_text()),
                quantum: engine._zavav_explore_cheat_quantum(),
                high: engine._zavav_explore_cheat_axis_high(),
                step: engine._zavav_explore_cheat_axis_step(),
            };
        }
        return cheat;
    }

    // The threshold at its place under the efficiency slider (page.css draws it there).
    function markThreshold() {
        const input = $('explore-efficiency');
        const share = (cheat.threshold - Number(input.min)) / (Number(input.max) - Number(input.min));
        $('explore-detection').style.setProperty('--threshold', String(Math.min(1, Math.max(0, share))));
        $('explore-threshold-text').textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', 'しきい値 %1'), cheat.thresholdText);
    }

    // The best cheat's rate r*(η) against η, the singlet's rate as a level line, the
    // threshold as an upright one, and the efficiency shown with its rate, as the
    // desktop window's chart.
    function drawCheat(efficiency, rate) {
        const view = $('explore-cheat');
        const width = 400;
        const parts = [svg('rect', { x: 0, y: 0, width, height: 270, fill: '#fff' })];
        parts.push(svg('text', { x: width / 2, y: 16, 'text-anchor': 'middle', 'font-weight': 'bold' }, say(QT_TRANSLATE_NOOP('zavav::Charts', '最良のごまかしの異スピンの割合と効率 η'))));
        // The legend under the title, in as many rows as it takes.
        const legend = [
            [say(QT_TRANSLATE_NOOP('zavav::Charts', 'ごまかしの最低の割合 %1'), fixed(rate)), colours.cheat, 'explore-cheat-legend'],
            [say(QT_TRANSLATE_NOOP('zavav::Charts', '組み合わせを等しく数えるとき')), colours.cheat, 'explore-cheat-equal-legend', true],
            [say(QT_TRANSLATE_NOOP('zavav::Charts', '量子力学')), colours.quantum, ''],
            [say(QT_TRANSLATE_NOOP('zavav::Charts', 'しきい値 %1'), cheat.thresholdText), colours.threshold, ''],
        ];
        let at = 12;
        let row = 34;
        for (const [label, colour, className, dashed] of legend) {
            const advance = 22 + label.length * (language() === 'en' ? 6 : 11) + 12;
            if (at > 12 && at + advance > width - 8) {
                at = 12;
                row += 16;
            }
            parts.push(
                dashed
                    ? svg('line', { x1: at, y1: row - 4, x2: at + 14, y2: row - 4, stroke: colour, 'stroke-width': 2, 'stroke-dasharray': '4 2' })
                    : svg('rect', { x: at, y: row - 9, width: 14, height: 10, fill: colour }),
            );
            parts.push(svg('text', { x: at + 18, y: row, class: className }, label));
            at += advance;
        }
        const box = { left: 44, right: 388, top: row + 14, bottom: 226 };
        const { high, step } = cheat;
        const x = (eta) => box.left + eta * (box.right - box.left);
        const y = (value) => box.bottom - (value / high) * (box.bottom - box.top);
        for (let value = 0; value <= high + 1e-9; value += step) {
            parts.push(svg('line', { x1: box.left, y1: y(value), x2: box.right, y2: y(value), stroke: '#e4e4e4' }));
            parts.push(svg('text', { x: box.left - 6, y: y(value) + 4, 'text-anchor': 'end' }, value.toFixed(1)));
        }
        for (let tenth = 0; tenth <= 10; tenth += 2) {
            parts.push(svg('text', { x: x(tenth / 10), y: box.bottom + 15, 'text-anchor': 'middle' }, (tenth / 10).toFixed(1)));
        }
        parts.push(svg('rect', { x: box.left, y: box.top, width: box.right - box.left, height: box.bottom - box.top, fill: 'none', stroke: '#000' }));
        parts.push(svg('text', { x: (box.left + box.right) / 2, y: 262, 'text-anchor': 'middle' }, say(QT_TRANSLATE_NOOP('zavav::Charts', '検出器の効率 η'))));
        const curve = cheat.points.map((p, i) => `${i ? 'L' : 'M'}${x(p.efficiency).toFixed(1)},${y(p.rate).toFixed(1)}`).join('');
        parts.push(svg('path', { d: curve, fill: 'none', stroke: colours.cheat, 'stroke-width': 2, class: 'explore-cheat-curve' }));
        // The floor with every pair of settings counted equally often (none at η = 0).
        const equal = cheat.points.filter((p) => Number.isFinite(p.equalShare));
        const equalCurve = equal.map((p, i) => `${i ? 'L' : 'M'}${x(p.efficiency).toFixed(1)},${y(p.equalShare).toFixed(1)}`).join('');
        parts.push(svg('path', { d: equalCurve, fill: 'none', stroke: colours.cheat, 'stroke-width': 1.5, 'stroke-dasharray': '6 3', class: 'explore-cheat-equal-curve' }));
        parts.push(
            svg('line', { x1: box.left, y1: y(cheat.quantum), x2: box.right, y2: y(cheat.quantum), stroke: colours.quantum, 'stroke-width': 2, class: 'explore-cheat-quantum', 'data-rate': cheat.quantum }),
        );
        parts.push(
            svg('line', {
                x1: x(cheat.threshold),
                y1: box.top,
                x2: x(cheat.threshold),
                y2: box.bottom,
                stroke: colours.threshold,
                'stroke-width': 1.5,
                'stroke-dasharray': '5 3',
                class: 'explore-cheat-threshold',
                'data-threshold': cheat.threshold,
            }),
        );
        parts.push(svg('line', { x1: x(efficiency), y1: box.top, x2: x(efficiency), y2: box.bottom, stroke: colours.mark, 'stroke-dasharray': '3 3', 'stroke-width': 1.5 }));
        if (Number.isFinite(rate)) {
            parts.push(svg('circle', { cx: x(efficiency), cy: y(rate), r: 4.5, fill: colours.cheat, stroke: '#fff', class: 'explore-cheat-point', 'data-efficiency': efficiency, 'data-rate': rate }));
        }
        view.replaceChildren(...parts);
        view.setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', '最良のごまかしの異スピンの割合と効率 η')));
    }

    // --- Showing the figures.
    const ratio = (part, whole) => (whole ? part / whole : NaN);

    function showTables() {
        const p = prediction;
        const c = simulation;
        const heads = (table, side) => {
            const t = $(table);
            for (let k = 0; k < settingCount; ++k) {
                t.tHead.rows[0].cells[k + 1].textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', '右 %1'), k + 1);
                t.tBodies[0].rows[k].cells[0].textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', '左 %1'), k + 1);
            }
            return side;
        };
        heads('explore-pairs');
        heads('explore-left-up');
        heads('explore-right-up');
        for (let l = 0; l < settingCount; ++l) {
            for (let r = 0; r < settingCount; ++r) {
                const rate = p.pairUnlike[l][r];
                const cell = $('explore-pairs').tBodies[0].rows[l].cells[r + 1];
                const lines = [fixed(rate)];
                if (c) {
                    // The simulation's share in brackets, as the table's caption says.
                    lines.push(`(${fixed(ratio(c.pairUnlike[l][r], c.pairTrials[l][r]))})`);
                    lines.push(say(QT_TRANSLATE_NOOP('ExploreWindow', '%1 試行'), c.pairTrials[l][r].toLocaleString('ja-JP')));
                }
                cell.replaceChildren(...lines.flatMap((line, i) => (i ? [element('br'), line] : [line])));
                const shade = view.pairCells[l][r];
                cell.style.background = rate === null ? '' : shade.shade;
                cell.style.color = rate !== null && shade.light ? '#fff' : '#000';
                for (const [table, key] of [
                    ['explore-left-up', 'leftUp'],
                    ['explore-right-up', 'rightUp'],
                ]) {
                    let text = fixed(p[key][l][r]);
                    if (c) {
                        text += ` (${fixed(ratio(c[key][l][r], c.pairTrials[l][r]))})`;
                    }
                    $(table).tBodies[0].rows[l].cells[r + 1].textContent = text;
                }
            }
        }
    }

    // Each set against each pair, as the view has it: unlike where the set answers both
    // settings alike.
    function showProof() {
        const proof = $('explore-proof');
        const head = proof.tHead.rows[0].cells;
        const columns = settingCount * settingCount;
        head[0].textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', 'セット'));
        head[columns + 1].textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', '異'));
        head[columns + 2].textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', '重み'));
        head[columns + 3].textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', '割合'));
        view.proof.rows.forEach((row, s) => {
            const cells = proof.tBodies[0].rows[s].cells;
            cells[0].textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', 'セット %1'), s + 1);
            row.unlike.forEach((unlike, column) => {
                const cell = cells[1 + column];
                cell.textContent = unlike ? say(QT_TRANSLATE_NOOP('ExploreWindow', '異')) : say(QT_TRANSLATE_NOOP('ExploreWindow', '同'));
                // Read out as the window's cells are: the word, not its one-letter mark.
                cell.setAttribute('aria-label', unlike ? say(QT_TRANSLATE_NOOP('ExploreWindow', '異スピンになる')) : say(QT_TRANSLATE_NOOP('ExploreWindow', '同スピンになる')));
                cell.className = unlike ? 'unlike' : 'alike';
            });
            cells[columns + 1].textContent = `${row.unlikeCount}/9`;
            cells[columns + 2].textContent = fixed(row.weight ?? NaN, 3);
            cells[columns + 3].textContent = fixed(row.rate ?? NaN);
        });
        const last = proof.tBodies[0].rows[setCount].cells;
        last[0].textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', '合計'));
        last[columns + 2].textContent = fixed(view.proof.weight ?? NaN, 3);
        last[columns + 3].textContent = fixed(view.proof.total ?? NaN);
    }

    // The floor's message of each kind the view names; a refusal of another kind is the
    // engine's own line.
    const floorTexts = {
        'at-floor': QT_TRANSLATE_NOOP('ExploreWindow', '下限の %1 に達しています。どのセットの割合も %1 以上なので、どう混ぜてもこれより下がりません（「証明」を参照）。'),
        'above-floor': QT_TRANSLATE_NOOP('ExploreWindow', '下限は %1 です。重みを動かして、どこまで下げられるか試してください。'),
        'below-floor': QT_TRANSLATE_NOOP('ExploreWindow', '指示セットのどんな混合の下限 %1 よりも低い割合です。'),
        floor: QT_TRANSLATE_NOOP('ExploreWindow', '指示セットの混合の下限は %1 です。'),
        'weights-all-zero': QT_TRANSLATE_NOOP('ExploreWindow', '重みをすべて 0 にはできません。'),
    };

    function showFloor() {
        const text = floorTexts[view.floor];
        $('explore-floor').textContent = text ? say(text, fixed(view.floorRate ?? NaN)) : view.refusal.text;
        $('explore-floor').dataset.floor = view.floor;
        $('explore-floor').dataset.refusal = view.refusal?.field ?? '';
    }

    // The texts that change with the language but not with the figures.
    function showNames() {
        setLabels.forEach((label, s) => {
            label.textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', 'セット %1'), s + 1);
            weightSliders[s].setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', 'セット %1 の重み'), s + 1));
            weightBoxes[s].setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', 'セット %1 の重み'), s + 1));
            setRates[s].setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', 'セット %1 の割合'), s + 1));
            $('explore-alone-set').options[s].textContent = say(QT_TRANSLATE_NOOP('ExploreWindow', 'セット %1'), s + 1);
        });
        $('explore-alone-set').setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', '1 つだけ使うセット')));
        $('explore-angles')
            .querySelectorAll('label')
            .forEach((label, k) => {
                label.firstChild.textContent = `${say(QT_TRANSLATE_NOOP('ExploreWindow', '観測方法 %1:'), k + 1)} `;
                label.querySelector('input').setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', '観測方法 %1 の角度'), k + 1));
            });
        $('explore-theta').setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', '観測方法の間の角度 θ')));
        $('explore-efficiency').setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', '検出器の効率 η')));
        settingWeightBoxes.forEach((boxes, side) =>
            boxes.forEach((box, k) => {
                box.setAttribute(
                    'aria-label',
                    say(side === 0 ? QT_TRANSLATE_NOOP('ExploreWindow', '左の観測方法 %1 の重み') : QT_TRANSLATE_NOOP('ExploreWindow', '右の観測方法 %1 の重み'), k + 1),
                );
            }),
        );
        showMoreName();
        $('explore-bars').setAttribute('aria-label', say(QT_TRANSLATE_NOOP('ExploreWindow', '割合の比較')));
    }

    // The comparison's bars, as the view gives them and the window draws them: a name,
    // a bar from 0 to 1 and the rate.
    const barNames = {
        floor: QT_TRANSLATE_NOOP('ExploreWindow', '下限 5/9'),
        'all-sets': QT_TRANSLATE_NOOP('ExploreWindow', 'セット 1 と 5 も使う 2/3'),
        quantum: QT_TRANSLATE_NOOP('ExploreWindow', '量子力学 1/2'),
        'dialog-hidden': QT_TRANSLATE_NOOP('ExploreWindow', 'メイン画面: 隠れた変数を使用する'),
        'dialog-quantum': QT_TRANSLATE_NOOP('ExploreWindow', 'メイン画面: 隠れた変数を使用しない'),
    };

    function drawBars() {
        const barColours = {
            shown: colours.local,
            floor: colours.reference,
            'all-sets': colours.reference,
            quantum: colours.quantum,
            'dialog-hidden': colours.local,
            'dialog-quantum': colours.quantum,
        };
        const model = $('explore-model');
        const bars = view.refusal
            ? []
            : view.bars.map(({ kind, rate }) => {
                  const known = Number.isFinite(rate ?? NaN);
                  const fill = element('span', { className: kind.startsWith('dialog') ? 'explore-bar-fill dialog' : 'explore-bar-fill' });
                  fill.style.width = `${known ? Math.min(1, Math.max(0, rate)) * 100 : 0}%`;
                  fill.style.background = barColours[kind];
                  const track = element('span', { className: 'explore-bar-track' }, fill);
                  track.setAttribute('aria-hidden', 'true');
                  const name = kind === 'shown' ? model.options[model.selectedIndex].textContent : say(barNames[kind]);
                  const bar = element(
                      'div',
                      { className: 'explore-bar' },
                      element('span', { className: 'explore-bar-label' }, name),
                      track,
                      element('span', { className: 'explore-bar-value' }, fixed(rate ?? NaN, 6)),
                  );
                  bar.setAttribute('role', 'listitem');
                  bar.dataset.kind = kind;
                  bar.dataset.rate = String(rate ?? NaN);
                  return bar;
              });
        $('explore-bars').replaceChildren(...bars);
    }

    // Everything from the engine's state: the prediction, the set rates, the tables,
    // the scale, the chart. A prediction takes microseconds, so every change redraws.
    function show() {
        showNames();
        view = JSON.parse(takeText(engine, engine._zavav_explore_view()));
        [...$('explore-model-notes').children].forEach((note, i) => {
            note.hidden = i !== engine._zavav_explore_model();
        });
        $('explore-dialog-note').hidden = !view.reads.dialog;
        $('explore-strategy').classList.toggle('inactive', !view.reads.weights);
        $('explore-detection').hidden = !view.reads.efficiency;
        showFloor();
        showTheta();
        drawBars();
        if (view.refusal) {
            prediction = null;
            $('explore-rate').textContent = '-';
            $('explore-json').textContent = view.refusal.text;
            $('explore-run').disabled = true;
            $('explore-share').disabled = true;
            drawScale(NaN);
            return;
        }
        $('explore-run').disabled = running !== null;
        $('explore-share').disabled = false;
        const json = takeText(engine, engine._zavav_explore_predict());
        prediction = JSON.parse(json);
        $('explore-json').textContent = json;
        $('explore-rate-caption').textContent = view.yourRate ? say(QT_TRANSLATE_NOOP('ExploreWindow', 'あなたの異スピンの割合')) : say(QT_TRANSLATE_NOOP('ExploreWindow', '異スピンの割合'));
        // NaN (nothing counted) is written as null.
        const rate = prediction.unlikeRate ?? NaN;
        $('explore-rate').textContent = fixed(rate, 6);
        $('explore-rate').setAttribute('aria-label', $('explore-rate-caption').textContent);
        view.setRates.forEach((own, s) => {
            setRates[s].textContent = fixed(own ?? NaN);
        });
        $('explore-efficiency-text').textContent = say(
            QT_TRANSLATE_NOOP('ExploreWindow', 'η = %1、数えた試行 %2、その中の異スピンの割合 %3'),
            fixed(engine._zavav_explore_efficiency(), 3),
            fixed(prediction.counted),
            fixed(rate),
        );
        showTables();
        showProof();
        drawScale(rate);
        const angles = [0, 1, 2].map((k) => engine._zavav_explore_angle(k));
        drawDirections(angles);
        if (view.reads.efficiency) {
            cheatCurve(angles);
            markThreshold();
            $('explore-cheat-text').textContent = say(
                prediction.fakesQuantumTable
                    ? QT_TRANSLATE_NOOP('ExploreWindow', 'ごまかしの最低の割合 %1。η がしきい値 %2 以下なので、局所モデルが量子力学の表をそのまま再現します。')
                    : QT_TRANSLATE_NOOP('ExploreWindow', 'ごまかしの最低の割合 %1。η がしきい値 %2 を超えるので、どの局所モデルも量子力学の表を再現できません。'),
                fixed(prediction.bestCheatRate),
                cheat.thresholdText,
            );
            drawCheat(engine._zavav_explore_efficiency(), prediction.bestCheatRate ?? NaN);
        }
        // The curves depend on the settings' chances only.
        if (scan?.key !== settingWeightsKey()) {
            scan = loadScan();
        }
        drawScan(view.theta ?? NaN);
    }

    // The settings θ apart, as the view finds them in the angles; '-' for others.
    function showTheta() {
        const theta = view.theta ?? NaN;
        if (Number.isFinite(theta)) {
            $('explore-theta').value = String(theta);
        }
        $('explore-theta-text').textContent = Number.isFinite(theta) ? `${theta}°` : '-';
    }

    // A change of the state: a simulation shown no longer belongs to it; a short one
    // of the new state follows.
    function changed() {
        simulation = null;
        $('explore-simulation-json').textContent = '';
        if (!$('explore-link').hidden) {
            $('explore-link').hidden = true;
        }
        if (running === null) {
            tell(null);
        }
        show();
        followUp();
    }

    // --- The short simulation that follows each change, as the desktop window runs it:
    // the engine's trials with the seed the user's run would take, in a worker of its
    // own that stays loaded. Changes in quick succession start one simulation, of the
    // last; a result that comes back for an older state is dropped. As the window's, it
    // runs only while the panel is on the screen.
    const followDelay = 150; // milliseconds without a change
    const follow = { worker: null, timer: 0, asked: 0, busy: false, waiting: null, shown: null, onScreen: false, unseen: false };

    function followUp() {
        clearTimeout(follow.timer);
        ++follow.asked;
        follow.unseen = false;
        showFollowUp(null);
        if (!view.refusal) {
            follow.timer = setTimeout(askFollowUp, followDelay);
        }
    }

    function askFollowUp() {
        if (!follow.onScreen) {
            follow.unseen = true;
            return;
        }
        const seed = $('explore-seed').value;
        putText(engine, seed);
        // A seed it cannot take: nothing follows, as the user's run would refuse it.
        if (seed === '' || engine._zavav_explore_read_seed()) {
            return;
        }
        const job = { id: follow.asked, link: takeText(engine, engine._zavav_explore_link()), trials: String(engine._zavav_explore_follow_up_trials()), seed };
        if (follow.busy) {
            follow.waiting = job;
        } else {
            postFollowUp(job);
        }
    }

    function postFollowUp(job) {
        if (follow.worker === null) {
            follow.worker = new Worker('explore_worker.js');
            follow.worker.onmessage = ({ data }) => {
                follow.busy = false;
                if (data.id === follow.asked) {
                    showFollowUp(data.json);
                }
                const next = follow.waiting;
                follow.waiting = null;
                if (next?.id === follow.asked) {
                    postFollowUp(next);
                }
            };
            // A worker that failed is made again for the next change.
            follow.worker.onerror = (event) => {
                event.preventDefault();
                follow.worker.terminate();
                Object.assign(follow, { worker: null, busy: false, waiting: null });
            };
        }
        follow.busy = true;
        follow.worker.postMessage(job);
    }

    // The follow-up's figures beside the prediction and, unless the user's own run is
    // under way, its counts in the pair table; nothing for null.
    function showFollowUp(json) {
        follow.shown = json === null ? null : JSON.parse(json);
        $('explore-follow-json').textContent = json ?? '';
        if (follow.shown && running === null) {
            simulation = follow.shown;
            showTables();
        }
        showFollowUpLine();
    }

    function showFollowUpLine() {
        const output = $('explore-follow');
        const c = follow.shown;
        const text = c
            ? say(QT_TRANSLATE_NOOP('ExploreWindow', 'シミュレーション（%1 試行）: %2'), c.trials.toLocaleString('ja-JP'), fixed(c.unlikeRate ?? NaN, 6))
            : '';
        output.textContent = text;
        output.dataset.rate = c ? String(c.unlikeRate ?? NaN) : '';
        if (c) {
            output.setAttribute('aria-label', text);
        } else {
            output.removeAttribute('aria-label');
        }
    }

    // --- Presets: the engine's, by their place in its list (dialog, all, random, alone).
    function preset(set) {
        set();
        showState();
        changed();
    }

    // --- The status line, kept by its source text so that a switch of language says
    // it again.
    let status = [null, []];
    function tell(text, ...args) {
        status = [text, args];
        $('explore-status').textContent = text ? say(text, ...args) : '';
    }

    // --- The simulation: in a worker, so that the page never waits on it; the stop
    // button ends the worker.
    let running = null;

    function stopSimulation() {
        running?.worker.terminate();
        running = null;
        $('explore-run').disabled = prediction === null;
        $('explore-stop').disabled = true;
        $('explore-progress').removeAttribute('value');
        $('explore-progress').value = 0;
    }

    function runSimulation() {
        putText(engine, $('explore-trials').value);
        const trialsRefused = engine._zavav_explore_read_trials();
        if (trialsRefused) {
            tell(QT_TRANSLATE_NOOP('WebPage', '試行回数: %1'), takeRefusal(engine, trialsRefused));
            return;
        }
        // No seed: the clock's, written into the box so that the run can be repeated.
        if ($('explore-seed').value === '') {
            $('explore-seed').value = String(Math.floor(Date.now() / 1000));
        }
        putText(engine, $('explore-seed').value);
        const seedRefused = engine._zavav_explore_read_seed();
        if (seedRefused) {
            tell(QT_TRANSLATE_NOOP('WebPage', 'シード: %1'), takeRefusal(engine, seedRefused));
            return;
        }
        stopSimulation();
        readDialogChoices();
        // The user's run takes the pair table; a follow-up still to come is dropped.
        clearTimeout(follow.timer);
        ++follow.asked;
        const job = {
            worker: new Worker('explore_worker.js'),
            link: takeText(engine, engine._zavav_explore_link()),
            trials: $('explore-trials').value,
            seed: $('explore-seed').value,
        };
        running = job;
        $('explore-run').disabled = true;
        $('explore-stop').disabled = false;
        $('explore-progress').removeAttribute('value'); // no counts until the end
        tell(QT_TRANSLATE_NOOP('WebPage', 'シミュレーション中...'));
        job.worker.onmessage = ({ data }) => {
            if (job !== running) {
                return;
            }
            stopSimulation();
            $('explore-progress').value = 1;
            simulation = JSON.parse(data.json);
            $('explore-simulation-json').textContent = data.json;
            $('explore-status').dataset.milliseconds = String(data.milliseconds);
            const rate = ratio(sumOf(simulation.pairUnlike), simulation.counted);
            tell(
                QT_TRANSLATE_NOOP('WebPage', 'シミュレーション（%1 試行、シード %2）: 異スピンの割合 %3、%4 ミリ秒'),
                simulation.trials.toLocaleString('ja-JP'),
                job.seed,
                fixed(rate, 6),
                Math.round(data.milliseconds),
            );
            $('explore-status').dataset.rate = String(rate);
            showTables();
        };
        job.worker.onerror = (event) => {
            event.preventDefault();
            if (job === running) {
                stopSimulation();
                tell(QT_TRANSLATE_NOOP('WebPage', 'このブラウザではシミュレーションを使えません。'));
            }
        };
        job.worker.postMessage({ link: job.link, trials: job.trials, seed: job.seed });
    }

    const sumOf = (table) => table.flat().reduce((a, b) => a + b, 0);

    // --- The link: the state in the address's form; the page's own reader reads it.
    async function share() {
        readDialogChoices();
        const url = new URL(location.href);
        url.hash = takeText(engine, engine._zavav_explore_link());
        const field = $('explore-link');
        field.value = url.href;
        field.hidden = false;
        field.select();
        try {
            await navigator.clipboard.writeText(field.value);
            tell(QT_TRANSLATE_NOOP('WebPage', 'この状態を再現するリンクをコピーしました。'));
        } catch {
            tell(QT_TRANSLATE_NOOP('WebPage', 'この状態を再現するリンクです。コピーしてください。'));
        }
    }

    // The address's parts for the explorer; what it cannot read the page's notice names.
    // Settings' chances given other than all alike are shown.
    function readAddress() {
        putText(engine, location.hash.slice(1));
        engine._zavav_explore_address();
        showState();
        if (new Set(settingWeightsKey().split(/[,;]/)).size > 1) {
            showSettingWeights(true);
        }
        changed();
    }

    function start(module) {
        engine = module;
        colours = JSON.parse(takeText(engine, engine._zavav_explore_colours()));
        buildRows();
        // The seed the follow-up simulations take until the user gives another, as the
        // window's: the clock's.
        if ($('explore-seed').value === '') {
            $('explore-seed').value = String(Math.floor(Date.now() / 1000));
        }
        readDialogChoices();
        readAddress();
        $('explore-seed').addEventListener('input', followUp);
        new IntersectionObserver((entries) => {
            follow.onScreen = entries.some((entry) => entry.isIntersecting);
            if (follow.onScreen && follow.unseen) {
                follow.unseen = false;
                askFollowUp();
            }
        }).observe($('explore'));
        $('explore-more').addEventListener('click', () => showSettingWeights($('explore-more').getAttribute('aria-expanded') !== 'true'));
        $('explore-model').addEventListener('change', () => {
            engine._zavav_explore_set_model($('explore-model').selectedIndex);
            changed();
        });
        ['dialog', 'all', 'random', 'alone'].forEach((name, place) => {
            $(`explore-preset-${name}`).addEventListener('click', () =>
                preset(() => engine._zavav_explore_preset(place, $('explore-alone-set').selectedIndex, Math.floor(Math.random() * 2 ** 53))),
            );
        });
        $('explore-preset-angles').addEventListener('click', () => preset(() => engine._zavav_explore_preset_angles()));
        $('explore-theta').addEventListener('input', () => preset(() => engine._zavav_explore_set_theta(Number($('explore-theta').value))));
        $('explore-efficiency').addEventListener('input', () => {
            engine._zavav_explore_set_efficiency(Number($('explore-efficiency').value));
            changed();
        });
        for (const radio of document.querySelectorAll('input[name="model"], input[name="sets"]')) {
            radio.addEventListener('change', () => {
                readDialogChoices();
                changed();
            });
        }
        $('explore-run').addEventListener('click', runSimulation);
        $('explore-stop').addEventListener('click', () => {
            stopSimulation();
            tell(QT_TRANSLATE_NOOP('WebPage', '中止しました。'));
        });
        $('explore-share').addEventListener('click', share);
        window.addEventListener('hashchange', () => {
            readDialogChoices();
            readAddress();
            if (explorerLink()) {
                $('explore').scrollIntoView();
            }
        });
        // page.js switches the language by the lang attribute: the panel's own texts follow.
        new MutationObserver(() => {
            show();
            showFollowUpLine();
            tell(status[0], ...status[1]);
        }).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
        $('explore').dataset.ready = '1';
        // Drawn in full only now: the panel's place is known.
        if (explorerLink()) {
            $('explore').scrollIntoView();
        }
    }

    // The engine loads when the panel comes near the screen, or at once for an address
    // that holds the explorer's state, which then scrolls the panel into view: a visitor
    // who stays with the dialog downloads none of it.
    let loading = false;
    function load() {
        if (loading) {
            return;
        }
        loading = true;
        const script = document.createElement('script');
        script.src = 'zavav_explore.js';
        script.onload = () => createZavavExplore().then(start);
        document.body.append(script);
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
    near.observe($('explore'));
    if (explorerLink()) {
        load();
    }
    window.addEventListener('hashchange', () => {
        if (explorerLink()) {
            load();
        }
    });
})();
