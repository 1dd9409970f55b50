#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <QQuickTextDocument>
#include <QTextDocument>

// The grammar notes screen's behaviour: the lesson's notes in the native
// language, the style sheet built from the learner's font factors, and the
// ways on. A missing record or field shows an empty text. Phone and tablet
// differ in the sheet's sizes, whether Settings.scalingFactiorUI counts, and
// the screens they go to.
class GrammarScreenController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // The notes wrapped with their style sheet, ready for a rich text display;
    // empty until assignGrammar().
    Q_PROPERTY(QString notes READ notes NOTIFY documentChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString backCaption READ backCaption NOTIFY titleChanged)
    Q_PROPERTY(QString nextCaption READ nextCaption NOTIFY titleChanged)

public:
    // One rule of the style sheet; a property the rule leaves out is NaN
    // (leading) or false (bold).
    struct Rule {
        QString selector;
        QString color;
        bool bold = false;
        double size = 0;    // px, as the factor gives it
        double leading = 0; // px between lines; NaN when the rule sets none
    };

    // The base sizes of the three rules, before the factor m.
    struct Sizes {
        double h1;
        double p;
        double h2;
        double leading;
    };
    static constexpr Sizes phoneSizes{40, 28, 32, 10};
    static constexpr Sizes tabletSizes{42, 32, 36, 10};

    // m = Settings.fontSizeMultiplier x Settings.disabledFontSizeMultiplier,
    // x Settings.scalingFactiorUI when `scaled` (the tablet).
    static double fontFactor(bool scaled = false);
    static QList<Rule> rules(double m, const Sizes& sizes = phoneSizes);
    // The sheet as its rules read: "h1 { color: #357AA3; font-weight:bold;
    // font-size:40px}p { ...", products with their fractions.
    static QString styleSheetText(double m, const Sizes& sizes = phoneSizes);
    // The same rules as Qt's rich text takes them: sizes rounded to whole
    // pixels (Qt drops fractional pixel sizes), the leading as the distance
    // added between lines.
    static QString qtStyleSheet(double m, const Sizes& sizes = phoneSizes);
    // Field "grammar_" + code of the record at lesson - 1; empty when the
    // list, the record or the field is missing.
    static QString notesFor(int lesson, const QString& code);
    // A decimal number with its fraction only when it has one.
    static QString decimal(double v);

    QString notes() const { return m_notes; }
    QString title() const;
    static QString backCaption();
    static QString nextCaption();

    // Qt's rich text draws a heading at its own size step (h1 twice the
    // body, h2 1.5 times) even where a sheet gives it a size in pixels: the
    // step is dropped from every heading the sheet sized, so it draws at the
    // sheet's size.
    static void dropHeadingSteps(QTextDocument* doc);

    // Once, when the text area exists.
    Q_INVOKABLE void assignGrammar();
    // After the update that follows the text area's creation: the notes into
    // the display's document, drawn at the sheet's sizes.
    Q_INVOKABLE void showIn(QQuickTextDocument* display);
    QTextDocument* shownDocument() const { return m_doc; }
    Q_INVOKABLE void toSlideshow();
    Q_INVOKABLE void backMainMenu();
    Q_INVOKABLE bool keyDown(int key);

signals:
    void documentChanged();
    void titleChanged();

protected:
    struct Routes {
        QString slideshow;
        QString backButtons;
        Sizes sizes = phoneSizes;
        bool scaled = false;
    };
    GrammarScreenController(Routes routes, QObject* parent);
    const Routes& routes() const { return m_routes; }
    // Sets the notes into the document; the phone parses them with their sheet in its head.
    virtual void fill(QTextDocument* doc);
    QPointer<QTextDocument> m_doc;

private:
    const Routes m_routes;
    QString m_notes;
    QString m_document;
};

// grammarPhone: the slideshow and the main menu.
class GrammarPhoneLogic : public GrammarScreenController
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit GrammarPhoneLogic(QObject* parent = nullptr);
};

// grammarTablet: the tablet sheet, the tablet slideshow and a fresh tablet
// start screen. The sheet is attached to the text display's document while
// the notes are parsed; detached, the notes keep the formatting it gave them.
// It is detached at once on iOS, and for good when the stage starts to turn.
class GrammarTabletLogic : public GrammarScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool sheetAttached READ sheetAttached NOTIFY sheetAttachedChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY titleChanged)

public:
    explicit GrammarTabletLogic(QObject* parent = nullptr);

    bool sheetAttached() const;
    // "Lesson" and the lesson's number.
    static QString headerText();

    // Start of a turn of the stage: the sheet is detached. Its end does nothing.
    Q_INVOKABLE void changingOrientationNow();
    Q_INVOKABLE void changeOrientationNow() {}

signals:
    void sheetAttachedChanged();

protected:
    // Attach the sheet, set the notes, and on iOS detach the sheet again.
    void fill(QTextDocument* doc) override;

private:
    void setSheet(const QString& sheet);
};
