// Content files as the package holds them, damaged in every way the fuzzer
// finds: deciphering, unpacking and decoding must reject or read them, never
// crash, leak or run away.
#include "FuzzInput.h"
#include "QuveraError.h"
#include "models/ContentParser.h"
#include "platform/AssetCipher.h"
#include "platform/ZipArchive.h"

#include <cstddef>
#include <cstdint>

namespace {

// Small enough to keep runs fast; far above any content file of the tests.
constexpr qint64 entryLimit = 4 * 1024 * 1024;

void decodeAs(int kind, const QByteArray& xml)
{
    try {
        switch (kind) {
        case 0:
            ContentParser::parseLanguages(xml);
            break;
        case 1: {
            const auto lessons = ContentParser::parseLessons(xml);
            if (!lessons.isEmpty())
                ContentParser::wholeNumber(lessons.first().lesson_sorting);
            break;
        }
        case 2: {
            ContentParser::ItemContext c;
            c.target = QStringLiteral("tha");
            c.nativeCode = QStringLiteral("en");
            c.nativeColumn = QStringLiteral("eng");
            c.havePhonetics = true;
            c.westPics = true;
            c.languageTarget = QStringLiteral("LT");
            c.countryNative = QStringLiteral("@COUNTRY@@COUNTRY@");
            ContentParser::parseItems(xml, c);
            break;
        }
        default:
            ContentParser::parseGrammar(xml);
            break;
        }
    } catch (const QuveraError&) {
    }
}

void unzipAndDecode(const QByteArray& archiveBytes)
{
    try {
        const auto archive = ZipArchive::openBuffer(archiveBytes);
        const auto entries = archive->entries();
        for (int i = 0; i < entries.size(); ++i) {
            const int kind = int(FuzzInput::entryNames().indexOf(entries.at(i).name));
            if (entries.at(i).isDirectory || kind < 0)
                continue;
            try {
                decodeAs(kind, archive->read(i, entryLimit));
            } catch (const QuveraError&) {
            }
        }
    } catch (const QuveraError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 3) {
    case FuzzInput::Enciphered: {
        static const QByteArray key = AssetCipher::keyFromText(AssetCipher::buildKeyText());
        AssetCipher::applyInPlace(key, bytes);
        unzipAndDecode(bytes);
        break;
    }
    case FuzzInput::Archive:
        unzipAndDecode(bytes);
        break;
    default:
        for (int kind = 0; kind < 4; ++kind)
            decodeAs(kind, bytes);
        break;
    }
    return 0;
}
