// The apparatus, trial by trial: the page's last run played or stepped through in
// the canvas #device. The module's player decides what each frame shows and draws it
// (web/device_binding.cpp); this script hands it the visitor's commands and the
// browser's frame clock, writes the frame's texts at the places the module names in
// the page's language, and says in a line below what the trial shows.
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);
    const QT_TRANSLATE_NOOP = (context, source) => source;

    // The frame's figures, at the places device_binding.cpp gives them.
    const kMostParts = 5;
    const kPartFields = 3;
    const Shown = {
        trial: 0,
        trials: 1,
        unlikeSoFar: 2,
        rateHundredths: 3,
        playing: 4,
        atFirst: 5,
        atLast: 6,
        partCount: 7,
        parts: 8,
        textCount: 8 + kMostParts * kPartFields,
        texts: 9 + kMostParts * kPartFields,
    };
    const kTextFields = 6;

    // The module's texts (DeviceText), in its order: the words of each.
    const hundredths = (n) => (n / 100).toFixed(2);
    // The same words as the desktop's window: the catalogue's DeviceWindow context.
    const textOf = [
        (v) => [QT_TRANSLATE_NOOP('DeviceWindow', '試行 %1'), v],
        () => [QT_TRANSLATE_NOOP('DeviceWindow', '発生源')],
        () => [QT_TRANSLATE_NOOP('DeviceWindow', '左の検出器')],
        () => [QT_TRANSLATE_NOOP('DeviceWindow', '右の検出器')],
        (v, v2) => [QT_TRANSLATE_NOOP('DeviceWindow', '右の観測方法 %1 → %2'), v, v2],
        () => [QT_TRANSLATE_NOOP('DeviceWindow', '指示なし')],
        () => [QT_TRANSLATE_NOOP('DeviceWindow', '異スピン')],
        (v) => [QT_TRANSLATE_NOOP('DeviceWindow', '試行数: %1'), v],
        (v) => [QT_TRANSLATE_NOOP('DeviceWindow', '異スピンの出現回数: %1'), v],
        (v) => [QT_TRANSLATE_NOOP('DeviceWindow', '異スピンの出現確率: %1'), hundredths(v)],
        (v, v2) => [null, `${v}/${v2}`],
        (v) => [null, hundredths(v)],
        (v) => [null, hundredths(v)],
        (v) => [null, String(v)],
        (v) => [null, String(v)],
    ];
    const kAlign = ['left', 'center', 'right'];
    const kSpin = ['↑', '↓'];
    // The parts of the line below (DescriptionPart), in the module's order.
    const partOf = [
        (v) => [QT_TRANSLATE_NOOP('DeviceWindow', '指示セット %1'), v],
        (v, v2) => [QT_TRANSLATE_NOOP('DeviceWindow', '観測方法 左 %1・右 %2'), v, v2],
        (v) => [QT_TRANSLATE_NOOP('DeviceWindow', '右の観測方法は %1 から移動'), v],
        (v, v2) => [QT_TRANSLATE_NOOP('DeviceWindow', 'スピン 左 %1・右 %2'), kSpin[v], kSpin[v2]],
        () => [QT_TRANSLATE_NOOP('DeviceWindow', '異スピン')],
        () => [QT_TRANSLATE_NOOP('DeviceWindow', '同じスピン')],
        () => [QT_TRANSLATE_NOOP('DeviceWindow', '検出前')],
    ];

    let page = null; // what page.js hands over once its module is loaded
    let frame = null; // the figures of the frame on the canvas
    let lastTime = 0; // the browser's clock at the frame before, while playing
    let request = 0;

    // The page's words (web/words.js).
    const { fill } = zavavWords;
    const tr = (source) => zavavWords.tr('DeviceView', source);
    const say = (source, ...args) => fill(tr(source), args);
    const shared = (source, ...args) => fill(zavavWords.tr('DeviceWindow', source), args);

    const canvas = () => $('device');

    // Frames come up to 60 times a second: the page's elements are touched only
    // where something changed, so that a frame costs no style or layout work.
    function setIf(object, key, value) {
        if (object[key] !== value) {
            object[key] = value;
        }
    }
    function setAttributeIf(el, name, value) {
        if (el.getAttribute(name) !== value) {
            el.setAttribute(name, value);
        }
    }
    let textFont = null; // the page's face, read once per language

    function lineOf(f) {
        if (!f) {
            return tr(QT_TRANSLATE_NOOP('DeviceView', 'まだ表示するものがありません。上の「実行」を押してください。'));
        }
        const module = page.module;
        const base = f.byteOffset / 4 + Shown.parts;
        const parts = [];
        for (let k = 0; k < f[Shown.partCount]; ++k) {
            const [which, value, value2] = module.HEAP32.subarray(base + k * kPartFields, base + (k + 1) * kPartFields);
            parts.push(shared(...partOf[which](value, value2)));
        }
        return `${shared(QT_TRANSLATE_NOOP('DeviceWindow', '試行 %1:'), f[Shown.trial])} ${parts.join(shared(QT_TRANSLATE_NOOP('DeviceWindow', '、')))}`;
    }

    // The texts go on a layer of their own above the module's pixels, drawn at the
    // screen's resolution: the module's layer keeps its exact pixels.
    function writeTexts(f) {
        const layer = $('device-texts');
        const scale = Math.max(1, Math.round(window.devicePixelRatio || 1));
        const width = canvas().width;
        const height = canvas().height;
        if (layer.width !== width * scale) {
            layer.width = width * scale;
            layer.height = height * scale;
        }
        const g = layer.getContext('2d');
        g.setTransform(scale, 0, 0, scale, 0, 0);
        g.clearRect(0, 0, width, height);
        textFont ??= getComputedStyle(layer).font;
        g.font = textFont;
        g.textBaseline = 'middle';
        g.fillStyle = '#23262e';
        if (!f) {
            g.textAlign = 'center';
            g.fillText(lineOf(null), width / 2, height / 2);
            return;
        }
        const module = page.module;
        const base = f.byteOffset / 4 + Shown.texts;
        for (let k = 0; k < f[Shown.textCount]; ++k) {
            const [which, x, y, align, value, value2] = module.HEAP32.subarray(base + k * kTextFields, base + (k + 1) * kTextFields);
            const [source, ...args] = textOf[which](value, value2);
            g.textAlign = kAlign[align];
            g.fillText(source === null ? args[0] : shared(source, ...args), x, y);
        }
    }

    const playing = () => Boolean(frame && frame[Shown.playing]);

    function showLine(f) {
        const line = $('device-line');
        // Each step is read out; while playing, only where it stops.
        setAttributeIf(line, 'aria-live', playing() ? 'off' : 'polite');
        setIf(line, 'textContent', lineOf(f));
    }

    // Draws the frame the module's player shows, and asks for the next while it plays.
    function show() {
        const module = page.module;
        const view = canvas();
        if (!module._zavav_device_has_run()) {
            frame = null;
            setIf(view.dataset, 'trial', '');
            setIf(view.dataset, 'unlikeSoFar', '');
            setIf(view.dataset, 'rateSoFar', '');
            const g = view.getContext('2d');
            g.fillStyle = '#fafaf7';
            g.fillRect(0, 0, view.width, view.height);
            writeTexts(null);
            showLine(null);
            enable(false);
            return;
        }
        const at = module._zavav_device_show();
        frame = module.HEAP32.subarray(at / 4, at / 4 + Shown.texts);
        const width = module._zavav_device_width();
        const height = module._zavav_device_height();
        const rgba = new Uint8ClampedArray(module.HEAPU8.buffer, module._zavav_device_rgba(), width * height * 4);
        view.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
        setIf(view.dataset, 'trial', String(frame[Shown.trial]));
        setIf(view.dataset, 'unlikeSoFar', String(frame[Shown.unlikeSoFar]));
        setIf(view.dataset, 'rateSoFar', hundredths(frame[Shown.rateHundredths]));
        writeTexts(frame);
        showLine(frame);
        // Not under the visitor's typing while it plays.
        if (!playing() || $('device-trial') !== document.activeElement) {
            setIf($('device-trial'), 'value', String(frame[Shown.trial]));
        }
        enable(true);
        if (playing() && !request) {
            request = requestAnimationFrame(tick);
        } else if (!playing() && request) {
            cancelAnimationFrame(request);
            request = 0;
        }
    }

    function enable(on) {
        setIf($('device-first'), 'disabled', !on || Boolean(frame[Shown.atFirst]));
        setIf($('device-prev'), 'disabled', !on || Boolean(frame[Shown.atFirst]));
        setIf($('device-play'), 'disabled', !on);
        setIf($('device-next'), 'disabled', !on || Boolean(frame[Shown.atLast]));
        setIf($('device-trial'), 'disabled', !on);
        writePlayButton();
    }

    function writePlayButton() {
        const button = $('device-play');
        const label = tr(playing() ? QT_TRANSLATE_NOOP('DeviceView', '一時停止') : QT_TRANSLATE_NOOP('DeviceView', '再生'));
        setIf(button, 'textContent', playing() ? '❚❚' : '▶');
        setAttributeIf(button, 'aria-label', label);
        setIf(button, 'title', label);
        setAttributeIf(button, 'aria-pressed', playing() ? 'true' : 'false');
    }

    function tick(now) {
        request = 0;
        page.module._zavav_device_advance((now - lastTime) / 1000);
        lastTime = now;
        show();
    }

    // A command of the module's player, then the frame it leaves.
    const command = (name, ...args) => {
        page.module[name](...args);
        show();
    };
    const goTo = (trial) => command('_zavav_device_go_to', trial);
    const stepBy = (n) => command('_zavav_device_step_by', n);
    // Play starts the clock from the press.
    const togglePlay = () => {
        lastTime = performance.now();
        command('_zavav_device_toggle_play');
    };

    function fromBox() {
        const box = $('device-trial');
        const value = Number(box.value);
        if (box.value.trim() === '' || !Number.isInteger(value)) {
            box.value = frame ? String(frame[Shown.trial]) : '';
            return;
        }
        goTo(value);
    }

    function setLanguage() {
        textFont = null;
        for (const [i, option] of [...$('device-speed').options].entries()) {
            const speed = page.module._zavav_device_speed(i);
            option.textContent = speed
                ? say(QT_TRANSLATE_NOOP('DeviceView', '毎秒 %1 試行'), speed)
                : tr(QT_TRANSLATE_NOOP('DeviceView', '一瞬で最後まで'));
        }
        for (const [id, source] of [
            ['device-first', QT_TRANSLATE_NOOP('DeviceView', '最初の試行')],
            ['device-prev', QT_TRANSLATE_NOOP('DeviceView', '前の試行')],
            ['device-next', QT_TRANSLATE_NOOP('DeviceView', '次の試行')],
        ]) {
            $(id).setAttribute('aria-label', tr(source));
            $(id).title = tr(source);
        }
        canvas().setAttribute('aria-label', tr(QT_TRANSLATE_NOOP('DeviceView', '装置: 発生源から左右の検出器へ飛ぶ粒子の対と、これまでの集計')));
        show();
    }

    document.addEventListener('zavav-ready', ({ detail }) => {
        page = detail;
        $('device-speed').selectedIndex = page.module._zavav_device_speed_index();
        $('device-first').addEventListener('click', () => goTo(0));
        $('device-prev').addEventListener('click', () => stepBy(-1));
        $('device-next').addEventListener('click', () => stepBy(1));
        $('device-play').addEventListener('click', togglePlay);
        $('device-speed').addEventListener('change', () => command('_zavav_device_set_speed', $('device-speed').selectedIndex));
        $('device-trial').addEventListener('change', fromBox);
        canvas().addEventListener('keydown', (event) => {
            if (!page.module._zavav_device_has_run() || event.altKey || event.ctrlKey || event.metaKey) {
                return;
            }
            const keys = {
                ' ': togglePlay,
                ArrowLeft: () => stepBy(-1),
                ArrowRight: () => stepBy(1),
                Home: () => goTo(0),
            };
            if (keys[event.key]) {
                event.preventDefault();
                keys[event.key]();
            }
        });
        setLanguage();
    });

    document.addEventListener('zavav-language', () => page && setLanguage());

    // Every run of the page starts the view over at its first trial.
    document.addEventListener('zavav-run', () => {
        if (page) {
            goTo(0);
        }
    });
})();
