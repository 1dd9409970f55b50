#pragma once

#include "platform/QuveraError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Turns a plain course folder into the asset tree that the application reads.
namespace packer {

// Exit codes of quvera-pack.
enum ExitCode {
    Packed = 0,
    CourseFault = 1, // the course folder is incomplete or malformed
    UsageFault = 2,  // wrong command line
    ToolFault = 3,   // espeak-ng or lame failed, or the output cannot be written
};

class PackError : public QuveraError
{
public:
    PackError(ExitCode code, const QString& what) : QuveraError(what), m_code(code) {}
    ExitCode code() const { return m_code; }

private:
    ExitCode m_code;
};

// course.conf
struct CourseConfig {
    QString appId;
    QString target;
    QString lessonVersion;
    QString espeakVoice;
    QString assetKey;
};
CourseConfig readCourseConfig(const QString& courseDir);

// What the packer needs of one item of the item file.
struct CourseItem {
    QString id;
    QString imageUrl;   // as the application names the picture
    QString audioUrl;   // as the application names the sound
    QString spokenText; // the target text with the placeholders the application fills in
};
// A long text as a fault names it: cut to its start and its length.
QString cut(const QString& text, qsizetype keep = 48);

// The faults of one run, in the order found. A fault that repeats for many items is one
// line with a count and the first few of them.
class Faults
{
public:
    void add(const QString& line);
    // One of a kind of fault: "single" is its line when it stays alone.
    void add(const QString& kind, const QString& subject, const QString& single);
    bool isEmpty() const { return m_groups.isEmpty(); }
    QString text() const;

private:
    struct Group {
        QString single, kind;
        QStringList subjects;
        int count = 0;
    };
    QList<Group> m_groups;
};

// Items with a bad or repeated id are left out and listed in faults, as is XML that is not
// well formed (the items before it are kept).
QList<CourseItem> readItems(const QByteArray& xml, const QString& target, Faults& faults);
// The same, throwing CourseFault with every fault instead.
QList<CourseItem> readItems(const QByteArray& xml, const QString& target);

// Where the application looks for each kind of file, relative to its application directory.
struct AssetLayout {
    QString target;
    QString lessonVersion;

    QString contentDir() const;                     // enciphered content files and plain iOS copies
    QString pictureCipherDir() const;               // enciphered copies, with the fallback "missing"
    QString picturePlainDir() const;                // plain copies shown by the picture cards
    QString pictureIosDir() const;                  // plain copies the iOS picture chain loads
    QString soundCipherDir(bool slow) const;        // enciphered sounds
    QString soundIosCipherDir(bool slow) const;     // enciphered sounds under the iOS folder names
    QString soundIosPlainDir(bool slow) const;      // the plain sounds heard on iOS
    QStringList contentBaseNames() const;           // the four content files, without extension
};

// The enciphered file's name for a plain name: its last four characters become ".qva",
// as the application's reading rule drops them.
QString cipheredName(const QString& plainName);

// A ZIP archive with one deflated entry; fixed time stamps, so equal input packs alike.
QByteArray zipSingleEntry(const QString& entryName, const QByteArray& data);

// The picture drawn for an emoji, as JPEG bytes. Needs a QGuiApplication.
QByteArray renderPicture(const QString& emoji, const QString& name, int size = 400);

struct Options {
    QString courseDir;
    QString outDir;      // receives "assets/..."; an earlier "assets" there is replaced
    QString keyText;     // empty: the asset_key of course.conf
    int jobs = 8;        // concurrent speech encodings
    QString espeak = QStringLiteral("espeak-ng");
    QString lame = QStringLiteral("lame");
    int normalSpeed = 175;
    int slowSpeed = 110;
};

struct Summary {
    int contentFiles = 0;
    int pictures = 0;    // distinct pictures, the fallback included
    int sounds = 0;      // distinct sounds, each at both speeds
    int spoken = 0;      // sound files (one per speed) made by espeak-ng, not taken from the course folder
};

// Packs the course; throws PackError. Nothing of the key is ever written out in plain.
Summary pack(const Options& options);

} // namespace packer
