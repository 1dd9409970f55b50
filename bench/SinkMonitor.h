#pragma once

// When a sound is heard: records the default sink's monitor on a thread of its
// own and notes when the first sample above a threshold arrives. Both a
// player under test and its floor are timed by the same recorder, so its own
// delay cancels out of their ratio.
#include "BenchSupport.h"
#include "platform/Mp3Decoder.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

class SinkMonitor
{
public:
    static constexpr int rate = 44100;
    static constexpr int channels = 2;
    static constexpr int frameBytes = 4;
    static constexpr int chunkFrames = 64; // about 1.5 ms per read

    // The recorder is parec in a process of its own: a recording stream of
    // this process's own held back its data while this process played.
    SinkMonitor()
    {
        benchNowMs();
        m_pipe = popen("exec parec -d @DEFAULT_MONITOR@ --raw --format=s16le --rate=44100 --channels=2 "
                       "--latency-msec=2 2>/dev/null",
                       "r");
        if (!m_pipe)
            return;
        m_thread = std::thread([this] { run(); });
        // Ready once it delivers.
        waitFor([this] { return m_frames.load() > rate / 10; }, 3000);
    }
    ~SinkMonitor()
    {
        m_stop = true;
        if (m_pipe)
            pclose(m_pipe); // parec ends on the closed pipe
        if (m_thread.joinable())
            m_thread.join();
    }
    bool ok() const { return m_pipe != nullptr && m_frames.load() > 0; }

    // The next heard time counts only sound that starts after silence from now on.
    void arm()
    {
        m_heard = -1;
        m_armed = true;
    }
    // Ms on benchNowMs() of the first loud sample since arm(); -1 after the timeout.
    double waitHeard(int timeoutMs = 5000)
    {
        waitFor([this] { return m_heard.load() >= 0; }, timeoutMs);
        return m_heard.load();
    }

private:
    void run()
    {
        qint16 buf[chunkFrames * channels];
        while (!m_stop) {
            if (std::fread(buf, sizeof buf, 1, m_pipe) != 1)
                return;
            const double arrived = benchNowMs();
            m_frames += chunkFrames;
            for (int f = 0; f < chunkFrames; ++f) {
                bool loud = false;
                for (int c = 0; c < channels; ++c)
                    loud = loud || std::abs(buf[f * channels + c]) > 300;
                if (!loud) {
                    ++m_quietFrames;
                    continue;
                }
                // Silence first (a sound still fading out is not the new one's start).
                const bool afterSilence = m_quietFrames >= rate / 100;
                m_quietFrames = 0;
                if (!afterSilence || !m_armed)
                    continue;
                m_heard = arrived - double(chunkFrames - f) * 1000.0 / rate;
                m_armed = false;
            }
        }
    }
    FILE* m_pipe = nullptr;
    std::atomic<qint64> m_frames{0};
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_armed{false};
    std::atomic<double> m_heard{-1};
    int m_quietFrames = 0;
};

// The floor: a minimal player that decodes the file and writes it straight to
// the sound server; returns when it has handed over the last sample.
inline void playMinimal(const QString& mp3)
{
    const DecodedSound d = decodeMp3File(mp3);
    if (!d.isValid())
        return;
    pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, uint32_t(d.sampleRate), uint8_t(d.channels)};
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(d.sampleRate * d.channels * 2 / 20); // 50 ms ahead
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    int err = 0;
    pa_simple* pa = pa_simple_new(nullptr, "quvera-bench-floor", PA_STREAM_PLAYBACK, nullptr, "floor", &sampleFormat, nullptr,
                                  &attr, &err);
    if (!pa)
        return;
    pa_simple_write(pa, d.samples.constData(), size_t(d.samples.size()), &err);
    pa_simple_drain(pa, &err);
    pa_simple_free(pa);
}
