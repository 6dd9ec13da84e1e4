#include "engine/web/WebSound.h"

#include <emscripten.h>

#include <string>

namespace {

// clang-format off
EM_JS(void, zvAudioSetUp, (), {
    var a = Module.zvAudio = {ctx : null, folder : null, buffers : {}, music : null, wanted : null};
    a.start = function(name, loops) {
        if (a.music) { try { a.music.stop(); } catch (e) {} a.music = null; }
        a.wanted = name === null ? null : {name : name, loops : loops};
        var b = name !== null && a.ctx && a.buffers[name];
        if (!b) return;
        var src = a.ctx.createBufferSource();
        src.buffer = b;
        src.loop = loops !== 1;
        src.connect(a.ctx.destination);
        src.start();
        if (loops > 1) src.stop(a.ctx.currentTime + b.duration * loops);
        a.music = src;
    };
    a.decode = function() {
        if (!a.ctx || !a.folder || a.decoding) return;
        a.decoding = true;
        FS.readdir(a.folder).forEach(function(f) {
            if (!f.endsWith('.wav')) return;
            var bytes = FS.readFile(a.folder + '/' + f);
            a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length), function(buf) {
                var name = f.slice(0, -4);
                a.buffers[name] = buf;
                if (a.wanted && a.wanted.name === name && !a.music) a.start(name, a.wanted.loops);
            }, function() {});
        });
    };
    var unlock = function() {
        var C = window.AudioContext || window.webkitAudioContext;
        if (!C || a.closed) return;
        if (!a.ctx) a.ctx = new C();
        if (a.ctx.state !== 'running' && !document.hidden) a.ctx.resume();
        a.decode();
    };
    ['touchend', 'mouseup', 'keydown'].forEach(function(t) { window.addEventListener(t, unlock, true); });
    document.addEventListener('visibilitychange', function() {
        if (!a.ctx || a.closed) return;
        if (document.hidden) a.ctx.suspend(); else a.ctx.resume();
    });
});

EM_JS(void, zvAudioLoad, (const char* folder), {
    Module.zvAudio.folder = UTF8ToString(folder);
    Module.zvAudio.decode();
});

EM_JS(void, zvAudioEffect, (const char* name, int length), {
    var a = Module.zvAudio, b = a.ctx && a.buffers[UTF8ToString(name, length)];
    if (!b || a.ctx.state !== 'running') return;
    var src = a.ctx.createBufferSource();
    src.buffer = b;
    src.connect(a.ctx.destination);
    src.start();
});

// Everything stops at once, effects still sounding too, and nothing starts again.
EM_JS(void, zvAudioClose, (), {
    var a = Module.zvAudio;
    a.closed = true;
    a.wanted = null;
    if (a.ctx) a.ctx.close().catch(function() {});
});

EM_JS(void, zvAudioMusic, (const char* name, int length, int loops), {
    Module.zvAudio.start(name ? UTF8ToString(name, length) : null, loops);
});
// clang-format on

}  // namespace

namespace eng {

WebSound::WebSound() {
    zvAudioSetUp();
}

void WebSound::load(const std::string& folder) {
    zvAudioLoad(folder.c_str());
}

void WebSound::playEffect(std::string_view name) {
    SoundRecorder::playEffect(name);
    // A string_view need not end in a zero, so the length goes along.
    zvAudioEffect(name.data(), int(name.size()));
}

int WebSound::playMusic(std::string_view name, int loops) {
    current_ = SoundRecorder::playMusic(name, loops);
    zvAudioMusic(name.data(), int(name.size()), loops);
    return current_;
}

void WebSound::close() {
    current_ = 0;
    zvAudioClose();
}

void WebSound::stopMusic(int handle) {
    SoundRecorder::stopMusic(handle);
    // An old handle must not silence music that was started after it.
    if (handle != current_ || handle == 0) return;
    current_ = 0;
    zvAudioMusic(nullptr, 0, 0);
}

}  // namespace eng
