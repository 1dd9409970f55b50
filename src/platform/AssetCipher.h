#pragma once

#include <QByteArray>
#include <QString>

// The cipher of the packaged assets: RC4 over the whole file, with a fresh key
// stream for every file and no header.
namespace AssetCipher {

// Key bytes from the key text: white space and ':' are dropped, an odd length
// gets a leading '0', and each pair of characters gives one byte, the value of
// its leading hexadecimal digits (0 when the pair's first character is none).
QByteArray keyFromText(const QString& keyText);

// Enciphers or deciphers (the same operation). An empty key leaves data as it is.
QByteArray apply(const QByteArray& key, const QByteArray& data);
// The same, over the buffer itself: files are deciphered without a second copy.
void applyInPlace(const QByteArray& key, QByteArray& data);

// The key text of this build (a build setting, never logged).
QString buildKeyText();

} // namespace AssetCipher
