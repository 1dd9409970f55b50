/*
 * Turns an XML document into a tree of XmlRecord values and looks fields up in it. decode advances
 * a QXmlStreamReader to the root element and hands it to the recursive XmlRecordBuilder::read,
 * which fills name, text and fields. All levels share that one reader, so each call has to stop
 * exactly at its own end element. The lookups return pointers into the tree, valid only while the
 * record that owns them lives unchanged.
 */
#include "models/XmlRecord.h"

#include "platform/QuveraError.h"

#include <QXmlStreamReader>

struct XmlRecordBuilder {
    // Reads the element the reader stands on, up to its end element.
    static void read(QXmlStreamReader& r, XmlRecord& into, int depth)
    {
        // The root is depth 0, so 33 nested levels pass and the next one raises. The limit bounds
        // the recursion.
        if (depth > XmlRecord::maxDepth)
            throw QuveraError(QStringLiteral("XML nests too deep"));
        into.m_name = r.name().toString();
        const QXmlStreamAttributes attrs = r.attributes();
        for (const QXmlStreamAttribute& a : attrs) {
            XmlRecord f;
            f.m_name = a.name().toString();
            f.m_text = a.value().toString();
            into.m_fields.append(std::move(f));
        }
        // An error or a truncated file also makes atEnd true. The calls then unwind with
        // half-filled records, and decode raises before anyone sees them.
        while (!r.atEnd()) {
            switch (r.readNext()) {
            case QXmlStreamReader::StartElement: {
                XmlRecord child;
                read(r, child, depth + 1);
                into.m_fields.append(std::move(child));
                break;
            }
            case QXmlStreamReader::Characters:
                // Blanks ahead of the first real text are dropped as indentation; after it they
                // are kept. CDATA counts as text even when it is blank.
                if (!r.isWhitespace() || r.isCDATA())
                    into.m_text += r.text();
                else if (!into.m_text.isEmpty())
                    into.m_text += r.text();
                break;
            case QXmlStreamReader::EntityReference:
                into.m_text += r.text();
                break;
            case QXmlStreamReader::EndElement:
                return;
            default:
                break;
            }
        }
    }
};

XmlRecord XmlRecord::decode(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    XmlRecord root;
    bool haveRoot = false;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (haveRoot)
                throw QuveraError(QStringLiteral("XML has more than one root"));
            XmlRecordBuilder::read(r, root, 0);
            haveRoot = true;
        }
    }
    // Tested before the missing root, so that broken input reports the parser's own message.
    if (r.hasError())
        throw QuveraError(QStringLiteral("XML: ") + r.errorString());
    if (!haveRoot)
        throw QuveraError(QStringLiteral("XML has no root element"));
    return root;
}

QVariant XmlRecord::decodeSimple(const QString& text)
{
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    // Plain decimal form only: optional '-', no leading zeros, an optional
    // fraction that does not end in 0.
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && text[i] == QLatin1Char('-'))
        ++i;
    const qsizetype intStart = i;
    // isDigit also accepts the digits of other scripts; the bound of 128 keeps only 0 to 9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    const qsizetype intLen = i - intStart;
    // "0" and "0.5" go on from here, while "007", "-" and ".5" stay text.
    if (intLen == 0 || (intLen > 1 && text[intStart] == QLatin1Char('0')))
        return text;
    bool fraction = false;
    if (i < n && text[i] == QLatin1Char('.')) {
        const qsizetype fracStart = ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
        // "1." and "1.50" stay text, since a number could not give back the same characters.
        if (i == fracStart || text[i - 1] == QLatin1Char('0'))
            return text;
        fraction = true;
    }
    // Trailing characters, as in "12px", keep the text. "-0" would lose its sign as an integer.
    if (i != n || text == QLatin1String("-0"))
        return text;
    // Nine digits reach 999999999 at most, which fits an int. "1234567890" has ten and becomes a
    // double.
    if (!fraction && intLen <= 9)
        return text.toInt();
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(text);
}

QList<const XmlRecord*> XmlRecord::fields(QStringView name) const
{
    QList<const XmlRecord*> out;
    for (const XmlRecord& f : m_fields)
        if (f.m_name == name)
            out.append(&f);
    return out;
}

const XmlRecord* XmlRecord::field(QStringView name) const
{
    for (const XmlRecord& f : m_fields)
        if (f.m_name == name)
            return &f;
    return nullptr;
}

QString XmlRecord::fieldText(QStringView name) const
{
    const XmlRecord* f = field(name);
    return f ? f->m_text : QString();
}

bool XmlRecord::fieldBool(QStringView name) const
{
    const XmlRecord* f = field(name);
    if (!f)
        return false;
    const QVariant v = f->value();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double)
        return v.toDouble() != 0;
    return false;
}
