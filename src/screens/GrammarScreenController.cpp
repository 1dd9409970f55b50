/*
 * Builds the grammar notes of the current lesson as styled rich text and puts them into a text
 * document. One table of rules, scaled by fontFactor(), feeds both style sheet writers.
 * assignGrammar() has to run before showIn(), because showIn() fills its document from the stored
 * notes and ignores later calls while it holds one. The base class embeds the sheet in the HTML,
 * whereas the tablet class attaches it to the document and can take it off again.
 */
#include "screens/GrammarScreenController.h"

#include "Settings.h"
#include "screens/TrainingScreenText.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "ui/Navigator.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>
#include <cmath>

GrammarScreenController::GrammarScreenController(Routes routes, QObject* parent)
    : QObject(parent), m_routes(std::move(routes))
{
    connect(Settings::instance(), &Settings::nativeISOChanged, this, &GrammarScreenController::titleChanged);
}

double GrammarScreenController::fontFactor(bool scaled)
{
    // The multipliers are combined by product, so 1.5 and 1 with a scaling factor of 2 give 3 when
    // scaled and 1.5 when not.
    return Settings::fontSizeMultiplier() * Settings::disabledFontSizeMultiplier()
        * (scaled ? Settings::scalingFactiorUI() : 1.0);
}

QList<GrammarScreenController::Rule> GrammarScreenController::rules(double m, const Sizes& sizes)
{
    // NaN marks a rule without leading; qtStyleSheet() then writes no line height for it.
    const double none = qQNaN();
    return {{QStringLiteral("h1"), QStringLiteral("#357AA3"), true, sizes.h1 * m, none},
            {QStringLiteral("p"), QStringLiteral("#3f3f3f"), false, sizes.p * m, sizes.leading * m},
            {QStringLiteral("h2"), QStringLiteral("#357AA3"), true, sizes.h2 * m, none}};
}

QString GrammarScreenController::decimal(double v)
{
    // Twelve significant digits: 40 x 1.4 is 56, not 56.00000000000001.
    return QString::number(v, 'g', 12);
}

QString GrammarScreenController::styleSheetText(double m, const Sizes& sizes)
{
    // The rules are picked by position below: 0 is h1, 1 is p and 2 is h2. A change of order in
    // rules() has to be followed here.
    const QList<Rule> r = rules(m, sizes);
    return QStringLiteral("h1 { color: #357AA3; font-weight:bold; font-size:") + decimal(r[0].size) + QStringLiteral("px}")
        + QStringLiteral("p { color: #3f3f3f; leading:") + decimal(r[1].leading) + QStringLiteral("px; font-size:")
        + decimal(r[1].size) + QStringLiteral("px}") + QStringLiteral("h2 { color: #357AA3; font-weight:bold; font-size:")
        + decimal(r[2].size) + QStringLiteral("px}");
}

QString GrammarScreenController::qtStyleSheet(double m, const Sizes& sizes)
{
    QString sheet;
    for (const Rule& r : rules(m, sizes)) {
        sheet += r.selector + QStringLiteral(" { color: ") + r.color + QLatin1Char(';');
        if (r.bold)
            sheet += QStringLiteral(" font-weight: bold;");
        // Font pixel sizes are whole numbers in Qt, so 25.2 is written as 25 and 25.5 as 26.
        sheet += QStringLiteral(" font-size: ") + QString::number(qRound(r.size)) + QStringLiteral("px;");
        // The line-distance type makes Qt add the value between lines instead of taking it as the
        // full line height, which is what leading means.
        if (!std::isnan(r.leading))
            sheet += QStringLiteral(" line-height: ") + decimal(r.leading)
                + QStringLiteral("px; -qt-line-height-type: line-distance;");
        sheet += QStringLiteral(" }\n");
    }
    return sheet;
}

QString GrammarScreenController::notesFor(int lesson, const QString& code)
{
    const GrammarList list = ContentLoader::grammarContentA();
    // Lessons count from 1: in a list of 10, lesson 10 reads index 9, while 0 and 11 give an empty
    // string.
    if (!list || lesson < 1 || lesson > list->size())
        return {};
    return list->at(lesson - 1).htmlIn(code);
}

QString GrammarScreenController::title() const
{
    return Settings::localisedText(LocalisationTable::grammarNotesRow, Settings::nativeISO());
}

void GrammarScreenController::assignGrammar()
{
    quvera::contain([this] {
        m_notes = notesFor(Settings::currentLesson(), Settings::nativeISO());
        // Without notes the document is an empty string, not an HTML frame with nothing in it.
        m_document = m_notes.isEmpty() ? QString() : QStringLiteral("<html><head><style>") + qtStyleSheet(fontFactor(m_routes.scaled), m_routes.sizes)
            + QStringLiteral("</style></head><body>") + m_notes + QStringLiteral("</body></html>");
        emit documentChanged();
    });
}

// Qt gives headings a relative size step that is applied on top of a pixel size. Removing the step
// leaves headings at exactly the size the style sheet states.
void GrammarScreenController::dropHeadingSteps(QTextDocument* doc)
{
    if (!doc)
        return;
    QTextCursor cursor(doc);
    // Groups the format changes into one edit, so the document is not laid out again for each
    // fragment.
    cursor.beginEditBlock();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() <= 0)
            continue;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            // A heading the sheet left unsized keeps Qt's step.
            if (!format.hasProperty(QTextFormat::FontSizeAdjustment) || !format.hasProperty(QTextFormat::FontPixelSize))
                continue;
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            cursor.setPosition(fragment.position());
            // Selects just this fragment, for example 10 to 15 for position 10 and length 5, so
            // neighbours with other formats keep them.
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // The format is replaced, not merged, because a merge cannot take a property away.
            cursor.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

void GrammarScreenController::showIn(QQuickTextDocument* display)
{
    quvera::contain([&] {
        if (!display || !display->textDocument() || m_doc)
            return;
        // Stored before fill(), because the tablet's fill() reaches the document through m_doc.
        // The heading steps are dropped last, as they exist only once the HTML has been parsed.
        m_doc = display->textDocument();
        fill(m_doc);
        dropHeadingSteps(m_doc);
    });
}

void GrammarScreenController::fill(QTextDocument* doc)
{
    doc->setHtml(m_document);
}

void GrammarScreenController::toSlideshow()
{
    quvera::contain([this] { Navigator::instance()->pushView(this, m_routes.slideshow); });
}

void GrammarScreenController::backMainMenu()
{
    quvera::contain([this] { Navigator::instance()->pushView(this, m_routes.backButtons); });
}

bool GrammarScreenController::keyDown(int key)
{
    if (key == Qt::Key_Back) {
        backMainMenu();
        return true;
    }
    return key == Qt::Key_Search;
}

// Gives only the two screens; the tablet below also passes its own text sizes.
GrammarPhoneLogic::GrammarPhoneLogic(QObject* parent)
    : GrammarScreenController({QStringLiteral("slideshowPhone"), QStringLiteral("quizSelectorPhone")}, parent)
{
}

QString GrammarScreenController::backCaption() { return TrainingText::backCaption(); }
QString GrammarScreenController::nextCaption() { return TrainingText::nextCaption(); }

GrammarTabletLogic::GrammarTabletLogic(QObject* parent)
    : GrammarScreenController({QStringLiteral("slideshowTablet"), QStringLiteral("startScreenTablet"), tabletSizes, true},
                              parent)
{
}

bool GrammarTabletLogic::sheetAttached() const
{
    // The state is read from the document itself, so an empty sheet and no document both count as
    // not attached.
    return m_doc && !m_doc->defaultStyleSheet().isEmpty();
}

QString GrammarTabletLogic::headerText()
{
    return Settings::localisedText(LocalisationTable::lessonRow, Settings::nativeISO()) + QLatin1Char(' ')
        + QString::number(Settings::currentLesson());
}

void GrammarTabletLogic::setSheet(const QString& sheet)
{
    // Comparing before and after means that swapping one sheet for another emits nothing; only
    // attaching or removing does.
    const bool before = sheetAttached();
    if (m_doc)
        m_doc->setDefaultStyleSheet(sheet);
    if (sheetAttached() != before)
        emit sheetAttachedChanged();
}

void GrammarTabletLogic::fill(QTextDocument* doc)
{
    // The default sheet is applied while the HTML is parsed, so it has to
    // be in place before the notes are set.
    setSheet(qtStyleSheet(fontFactor(routes().scaled), routes().sizes));
    // The bare notes are enough here, since the styles come from the default sheet and not from a
    // style element.
    doc->setHtml(notes());
    // Taking the sheet off does not restyle the text: the formats were fixed during parsing, and a
    // default sheet affects only HTML set later.
    if (Settings::isIOS())
        setSheet(QString());
}

void GrammarTabletLogic::changingOrientationNow()
{
    quvera::contain([this] { setSheet(QString()); });
}
