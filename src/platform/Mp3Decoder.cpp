/*
 * Decodes a whole MP3 file into memory through libmpg123. decodeMp3File opens a handle of its own
 * for each call, limits the output to 16-bit samples, takes rate and channels from the start of
 * the stream and then reads blocks until the end. A decoder failure gives an empty DecodedSound,
 * so callers test isValid.
 */
#include "platform/Mp3Decoder.h"

#include <QFile>
#include <memory>
#include <mpg123.h>

namespace {

// Lets unique_ptr close and free the handle on the early returns as well.
struct HandleDeleter {
    void operator()(mpg123_handle* h) const
    {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

// The static is set once even when threads race here, and a failed setup is remembered for the
// whole process.
bool libraryReady()
{
    // Older libmpg123 needs this once per process; later ones ignore it.
    static const bool initialised = mpg123_init() == MPG123_OK;
    return initialised;
}

} // namespace

void prepareMp3Decoder()
{
    libraryReady();
}

DecodedSound decodeMp3File(const QString& path)
{
    if (!libraryReady())
        return {};
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> h(mpg123_new(nullptr, &err));
    if (!h)
        return {};
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.);
    // Every rate the decoder knows, always as 16-bit samples.
    mpg123_format_none(h.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    const QByteArray file = QFile::encodeName(path);
    if (mpg123_open(h.get(), file.constData()) != MPG123_OK)
        return {};
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK || encoding != MPG123_ENC_SIGNED_16)
        return {};

    DecodedSound out;
    out.sampleRate = int(rate);
    out.channels = channels;
    // The length can be an estimate or a negative error code, so it only sizes the reserve: 44100
    // stereo frames ask for 176400 bytes.
    const off_t frames = mpg123_length(h.get());
    if (frames > 0)
        out.samples.reserve(qsizetype(frames) * channels * 2);
    unsigned char buffer[16384];
    for (;;) {
        size_t done = 0;
        const int r = mpg123_read(h.get(), buffer, sizeof buffer, &done);
        // Appended before the code is examined, since a call can deliver bytes along with a code
        // other than MPG123_OK.
        out.samples.append(reinterpret_cast<const char*>(buffer), qsizetype(done));
        if (r == MPG123_OK)
            continue;
        if (r == MPG123_DONE)
            break;
        // A stream that changes its format midway is not one of ours.
        if (r == MPG123_NEW_FORMAT) {
            long nowRate = 0;
            int nowChannels = 0, nowEncoding = 0;
            mpg123_getformat(h.get(), &nowRate, &nowChannels, &nowEncoding);
            if (nowRate == rate && nowChannels == channels && nowEncoding == encoding)
                continue;
        }
        // Drops what was decoded so far: a damaged file gives no sound rather than a cut one.
        return {};
    }
    return out.samples.isEmpty() ? DecodedSound{} : out;
}
