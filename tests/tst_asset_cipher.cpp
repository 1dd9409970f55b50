/*
 * Checks the two halves of AssetCipher separately: turning key text into bytes, and applying the
 * RC4 key stream to data. Known vectors tie the cipher to outside results, while a long round trip
 * covers data beyond their few bytes. The calls are static and take the key each time, so no
 * cipher object has to be set up or reset between them.
 */
#include "platform/AssetCipher.h"

#include <QtTest>

class TestAssetCipher : public QObject
{
    Q_OBJECT
private slots:
    void keyFromText_data();
    void keyFromText();
    void rc4KnownVectors_data();
    void rc4KnownVectors();
    void roundTripAndFreshStream();
};

void TestAssetCipher::keyFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::addRow("plain pairs") << "0a1B" << QByteArray::fromHex("0a1b");
    QTest::addRow("white space and colons dropped") << " 0a:1b\t2c\n" << QByteArray::fromHex("0a1b2c");
    // The zero goes in front, so "abc" is read as "0a" and "bc", not as "ab" and "c0".
    QTest::addRow("odd length gets a leading zero") << "abc" << QByteArray::fromHex("0abc");
    // A pair is read up to its first character that is not hex: "7z" yields 07, whereas "z7" stops
    // at once and yields 00.
    QTest::addRow("second character not hex") << "7z" << QByteArray::fromHex("07");
    QTest::addRow("first character not hex") << "z7" << QByteArray::fromHex("00");
    // An unreadable pair still produces a zero byte, so the bytes after it keep their positions.
    QTest::addRow("both not hex") << "qqff" << QByteArray::fromHex("00ff");
    QTest::addRow("empty") << "" << QByteArray();
    QTest::addRow("demo course key") << "f3ebc68724d060713bd46a5ff4d02715"
                                     << QByteArray::fromHex("f3ebc68724d060713bd46a5ff4d02715");
}

void TestAssetCipher::keyFromText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, key);
    QCOMPARE(AssetCipher::keyFromText(text), key);
}

void TestAssetCipher::rc4KnownVectors_data()
{
    // Published RC4 test vectors.
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    QTest::addRow("Key/Plaintext") << QByteArray("Key") << QByteArray("Plaintext") << QByteArray::fromHex("bbf316e8d940af0ad3");
    QTest::addRow("Wiki/pedia") << QByteArray("Wiki") << QByteArray("pedia") << QByteArray::fromHex("1021bf0420");
    QTest::addRow("Secret/Attack at dawn") << QByteArray("Secret") << QByteArray("Attack at dawn")
                                           << QByteArray::fromHex("45a01f645fc35b383552544b9bf5");
}

void TestAssetCipher::rc4KnownVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    QCOMPARE(AssetCipher::apply(key, plain), cipher);
    // RC4 combines data with the key stream by XOR, so the same call with the same key also
    // deciphers.
    QCOMPARE(AssetCipher::apply(key, cipher), plain);
}

void TestAssetCipher::roundTripAndFreshStream()
{
    const QByteArray key = AssetCipher::keyFromText(QStringLiteral("0102030405"));
    QByteArray data(100000, '\0');
    // The cast keeps the low 8 bits, so index 37 gives 259, stored as 3. The pattern runs through
    // all 256 byte values before repeating.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    const QByteArray enc = AssetCipher::apply(key, data);
    QVERIFY(enc != data);
    QCOMPARE(AssetCipher::apply(key, enc), data);
    // Every file starts a fresh key stream: the same bytes encipher alike.
    QCOMPARE(AssetCipher::apply(key, data.left(10)), enc.left(10));
    QVERIFY(!AssetCipher::buildKeyText().isEmpty());
}

QTEST_GUILESS_MAIN(TestAssetCipher)
#include "tst_asset_cipher.moc"
