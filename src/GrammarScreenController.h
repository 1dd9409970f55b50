#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// The grammar notes screen's behaviour: the lesson's notes in the native
// language, the style sheet built from the learner's font factors, and the
// ways on. A missing record or field shows an empty text.
class GrammarScreenController : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // The notes wrapped with their style sheet, ready for a rich text display;
    // empty until assignGrammar().
    Q_PROPERTY(QString document READ document NOTIFY documentChanged)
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

    // m = Settings.fontSizeMultiplier x Settings.disabledFontSizeMultiplier.
    static double fontFactor();
    static QList<Rule> rules(double m);
    // The sheet as its rules read: "h1 { color: #357AA3; font-weight:bold;
    // font-size:40px}p { ...", products with their fractions.
    static QString styleSheetText(double m);
    // The same rules as Qt's rich text takes them: sizes rounded to whole
    // pixels (Qt drops fractional pixel sizes), the leading as the distance
    // added between lines.
    static QString qtStyleSheet(double m);
    // Field "grammar_" + code of the record at lesson - 1; empty when the
    // list, the record or the field is missing.
    static QString notesFor(int lesson, const QString& code);
    // A decimal number with its fraction only when it has one.
    static QString decimal(double v);

    QString document() const { return m_document; }
    QString notes() const { return m_notes; }
    QString title() const;
    static QString backCaption();
    static QString nextCaption();

    // Once, when the text area exists; the screen shows document after the
    // next update.
    Q_INVOKABLE void assignGrammar();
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
    };
    GrammarScreenController(Routes routes, QObject* parent);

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
