#pragma once

#include <QByteArray>
#include <QString>

// An MP3 file decoded whole into signed 16-bit samples, channels interleaved.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;

    bool isValid() const { return sampleRate > 0 && channels > 0 && !samples.isEmpty(); }
    qint64 durationMs() const
    {
        return isValid() ? qint64(samples.size()) * 1000 / (qint64(sampleRate) * channels * 2) : 0;
    }
};

// Decodes with libmpg123; a file that is missing or holds no MP3 frames gives
// an invalid result. Safe on any thread.
DecodedSound decodeMp3File(const QString& path);

// Loads and sets up the decoder library ahead of the first sound; decoding
// does it itself when nobody did. Safe on any thread.
void prepareMp3Decoder();
