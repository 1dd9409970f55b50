#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

// A sine tone of the given length as MP3 bytes, made with sox and lame.
inline QByteArray makeToneMp3(const QTemporaryDir& dir, const QString& name, double seconds)
{
    const QString wav = dir.filePath(name + QStringLiteral(".wav"));
    const QString mp3 = dir.filePath(name + QStringLiteral(".mp3"));
    QProcess::execute(QStringLiteral("sox"), {"-n", "-r", "22050", "-c", "1", wav, "synth", QString::number(seconds),
                                              "sine", "440"});
    QProcess::execute(QStringLiteral("lame"), {"--quiet", wav, mp3});
    QFile f(mp3);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double maximum(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}
