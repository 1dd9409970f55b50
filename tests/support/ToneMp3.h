#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A sine tone of the given length as an MP3 file in dir, made with sox and lame.
inline QString makeToneMp3File(const QTemporaryDir& dir, const QString& name, double seconds)
{
    const QString wav = dir.filePath(name + QStringLiteral(".wav"));
    const QString mp3 = dir.filePath(name + QStringLiteral(".mp3"));
    QProcess::execute(QStringLiteral("sox"), {"-n", "-r", "22050", "-c", "1", wav, "synth", QString::number(seconds),
                                              "sine", "440"});
    QProcess::execute(QStringLiteral("lame"), {"--quiet", wav, mp3});
    return mp3;
}

// The same tone as MP3 bytes.
inline QByteArray makeToneMp3(const QTemporaryDir& dir, const QString& name, double seconds)
{
    QFile f(makeToneMp3File(dir, name, seconds));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
