#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// The XML loader's result: an element as a record of named fields. A field
// that occurs several times is a list; one that occurs once is a list of one,
// so a file with a single row reads like one with many. Attributes read as
// fields too. Simple values keep their raw text and also decode to Booleans
// and numbers.
class XmlRecord
{
public:
    // Raises QuveraError for text that is not well-formed XML (a truncated
    // file included) or that nests deeper than any content file does.
    static XmlRecord decode(const QByteArray& xml);

    static constexpr int maxDepth = 32;

    QString name() const { return m_name; }
    // The element's own character data, exactly as written (CDATA included).
    QString text() const { return m_text; }
    bool hasFields() const { return !m_fields.isEmpty(); }

    // The decoded simple value: "true"/"false" give a Boolean, a number
    // written in its plain form ("12", "-3", "0.5") gives a number, anything
    // else is the text. Leading zeros, signs and blanks keep it text, so no
    // decoding loses what the file said.
    QVariant value() const { return decodeSimple(m_text); }
    static QVariant decodeSimple(const QString& text);

    // Every field of that name, in document order.
    QList<const XmlRecord*> fields(QStringView name) const;
    // The first field of that name, or nullptr.
    const XmlRecord* field(QStringView name) const;
    // All fields in document order (attributes first).
    const QList<XmlRecord>& allFields() const { return m_fields; }

    // The raw text of the first field of that name; empty when absent.
    QString fieldText(QStringView name) const;
    // The field as a Boolean: a decoded Boolean as it is, a number other than
    // 0 as true; absent, text or 0 as false.
    bool fieldBool(QStringView name) const;

private:
    QString m_name;
    QString m_text;
    QList<XmlRecord> m_fields;
    friend struct XmlRecordBuilder;
};
