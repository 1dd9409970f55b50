/*
 * Parses a key text into bytes and runs RC4 over a buffer with them. The bytes from keyFromText go
 * to apply or applyInPlace, and both set up a new cipher state on each call. A file therefore has
 * to be passed whole: a second piece would start the key stream over.
 */
#include "platform/AssetCipher.h"

#include <nettle/arcfour.h>

// The build's key text, from a header the build writes (never a command-line define).
#include "AssetKeyText.h"

namespace AssetCipher {

namespace {
int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
} // namespace

QByteArray keyFromText(const QString& keyText)
{
    QString s;
    s.reserve(keyText.size() + 1);
    for (QChar c : keyText)
        if (!c.isSpace() && c != QLatin1Char(':'))
            s.append(c);
    // "a:bc" has become "abc" by now; the added zero makes it "0abc", read as the bytes 0A and BC.
    if (s.size() % 2 != 0)
        s.prepend(QLatin1Char('0'));
    QByteArray key;
    key.reserve(s.size() / 2);
    for (int i = 0; i < s.size(); i += 2) {
        const int hi = hexValue(s[i]);
        const int lo = hexValue(s[i + 1]);
        // Bad characters raise nothing: "4g" gives the byte 4, and "g4" gives 0.
        if (hi < 0)
            key.append('\0');
        else if (lo < 0)
            key.append(char(hi));
        else
            key.append(char(hi * 16 + lo));
    }
    return key;
}

QByteArray apply(const QByteArray& key, const QByteArray& data)
{
    // Returns before the key setup, which needs at least one key byte.
    if (key.isEmpty() || data.isEmpty())
        return data;
    // nettle takes keys of 1 to 256 bytes; a longer one is cut, as RC4 itself ignores the rest.
    const size_t keyLen = size_t(qMin<qsizetype>(key.size(), ARCFOUR_MAX_KEY_SIZE));
    arcfour_ctx ctx;
    arcfour_set_key(&ctx, keyLen, reinterpret_cast<const uint8_t*>(key.constData()));
    QByteArray out(data.size(), Qt::Uninitialized);
    arcfour_crypt(&ctx, size_t(data.size()), reinterpret_cast<uint8_t*>(out.data()),
                  reinterpret_cast<const uint8_t*>(data.constData()));
    return out;
}

void applyInPlace(const QByteArray& key, QByteArray& data)
{
    if (key.isEmpty() || data.isEmpty())
        return;
    const size_t keyLen = size_t(qMin<qsizetype>(key.size(), ARCFOUR_MAX_KEY_SIZE));
    arcfour_ctx ctx;
    arcfour_set_key(&ctx, keyLen, reinterpret_cast<const uint8_t*>(key.constData()));
    // data() detaches a shared buffer first, so other QByteArray copies keep their old bytes. The
    // cipher may read and write the same memory.
    auto* bytes = reinterpret_cast<uint8_t*>(data.data());
    arcfour_crypt(&ctx, size_t(data.size()), bytes, bytes);
}

QString buildKeyText()
{
    return QStringLiteral(QUVERA_ASSET_KEY);
}

} // namespace AssetCipher
