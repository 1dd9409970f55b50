#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The first byte of an input says where it enters the content path; the
// rest are the file's bytes.
namespace FuzzInput {

enum Mode : char {
    Enciphered = 0, // a .qva file: decipher, unzip, decode
    Archive = 1,    // a deciphered archive: unzip, decode
    Xml = 2,        // an extracted XML file: decode as each content file
};

inline const QStringList& entryNames()
{
    static const QStringList names = {QStringLiteral("languages.xml"), QStringLiteral("lesson_content_d01.xml"),
                                      QStringLiteral("qv_content.xml"), QStringLiteral("grammar_tha.xml")};
    return names;
}

} // namespace FuzzInput
