#pragma once

#include "platform/AssetCipher.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// Writes course files as the package holds them: each content file an XML
// file zipped and enciphered under assets/content/, pictures and sounds
// enciphered beside their plain copies. Used by tests and benchmarks.
namespace CourseFixture {

struct ZipEntry {
    QString name;
    QByteArray data;
    bool directory = false;
};

// A deflated archive made by libzip (names unique).
QByteArray zip(const QList<ZipEntry>& entries);
// A stored archive written byte by byte, so names may repeat.
QByteArray storedZip(const QList<ZipEntry>& entries);
QByteArray encipher(const QByteArray& plain, const QString& keyText = AssetCipher::buildKeyText());

// Files of the application directory (paths relative to it).
void writeFile(const QString& appDir, const QString& relativePath, const QByteArray& data);
void writeEnciphered(const QString& appDir, const QString& qvaPath, const QByteArray& plain);
// assets/content/<base>.qva holding a ZIP with the one entry <base>.xml.
void writeContent(const QString& appDir, const QString& baseName, const QByteArray& xml);

// A row of an XML file: its fields in order.
struct Row {
    QString element;
    QList<std::pair<QString, QString>> fields;
    QString value(const QString& name) const;
    void set(const QString& name, const QString& value); // replaces or appends
    void remove(const QString& name);
};
QByteArray toXml(const QString& root, const QList<Row>& rows);

// The twelve native codes and their item columns.
const QStringList& nativeCodes();
const QStringList& itemColumns();

struct Course {
    QString target = QStringLiteral("tha");
    QString lessonVersion = QStringLiteral("d01");
    int lessons = 3;
    // Native codes with grammar notes (marked in the languages file).
    QStringList grammarLanguages = {QStringLiteral("en"), QStringLiteral("de")};
    // Notes for this many lessons (from lesson 1).
    int grammarRows = 3;
    int htmlSize = 0;     // extra bytes of HTML per note, for size tests
    int pictureBytes = 0; // pictures padded to this size (0: a short text)
    // The target's phonetic script: its flag in the languages file and its
    // column in the items.
    bool phonetics = true;

    QList<Row> languages() const;
    QList<Row> lessonRows() const;
    QList<Row> items() const; // 18 per lesson, in lesson and cluster order
    QList<Row> grammar() const;

    // The whole tree: four content files, the pictures of every item, the
    // two fallbacks, and one sound per item.
    void write(const QString& appDir) const;
    // The plain copies that iOS reads.
    void writePlain(const QString& appDir) const;

    static QString itemId(int lesson, int cluster, int n);
};

} // namespace CourseFixture
