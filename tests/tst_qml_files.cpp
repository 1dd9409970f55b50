/*
 * Loads the module's QML files from the resources into one engine, shows them in one window and
 * fails a file whose loading, creation, drawing or teardown logs a warning or critical message.
 * initTestCase builds the runtime, engine and window, then installs a message handler. That
 * handler fills a global list, which the load test clears at the start of a data row and checks at
 * its end. Two more tests save a screenshot of the same window and scan the QML text for a plain
 * Controls import.
 */
#include "AppShell.h"
#include "Settings.h"
#include "TestSupport.h"
#include "ui/Screenshot.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

// Messages are passed on to the handler that was installed before, so QtTest still sees them.
// g_previous has to be set before the first message arrives.
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings << message;
    g_previous(type, context, message);
}

// Every screen and widget of both interfaces, as they are in the module.
QStringList moduleQmlFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/qt/qml/Quvera"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Main.qml is left out of the load test; oneControlsStyle adds it back for its text scan.
        if (!path.endsWith(QLatin1String("/Main.qml")))
            files << path;
    }
    files.sort();
    return files;
}

} // namespace

// Each QML file of the module loads, is made and shown on a stage without a
// single warning, in both looks.
class TestQmlFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loadsWithoutWarnings_data();
    void loadsWithoutWarnings();
    void screenshotSavedWhole();
    void oneControlsStyle();

private:
    std::unique_ptr<TestRuntime> m_rt;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

void TestQmlFiles::initTestCase()
{
    m_rt = std::make_unique<TestRuntime>();
    m_engine = std::make_unique<QQmlEngine>();
    AppShell::addModuleImportPath(*m_engine);
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(480, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Installed last, so messages from building and exposing the window are not collected.
    g_previous = qInstallMessageHandler(collectWarnings);
}

void TestQmlFiles::cleanupTestCase()
{
    qInstallMessageHandler(g_previous);
    // The window goes before the engine, and both before the runtime, which is declared first and
    // so destroyed last.
    m_window.reset();
    m_engine.reset();
}

void TestQmlFiles::loadsWithoutWarnings_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ios");
    const QStringList files = moduleQmlFiles();
    // A missing resource folder would give an empty list and no rows; the minimum turns that into
    // a failure.
    QVERIFY(files.size() > 10);
    for (const QString& f : files) {
        const QString name = f.mid(QStringLiteral(":/qt/qml/Quvera/").size());
        QTest::addRow("%s android", qPrintable(name)) << f << false;
        QTest::addRow("%s ios", qPrintable(name)) << f << true;
    }
}

void TestQmlFiles::loadsWithoutWarnings()
{
    QFETCH(QString, path);
    QFETCH(bool, ios);
    Settings::setIsIOS(ios);
    g_warnings.clear();
    {
        QQmlComponent component(m_engine.get());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (file.readAll().contains("pragma Singleton")) {
            // A singleton is made by its first use.
            const QString type = QFileInfo(path).baseName();
            // Reading the type in a binding instantiates it: for Foo.qml the text ends in
            // "property var used: Foo". The URL lies in the module's folder and is the base for
            // relative names.
            component.setData(QStringLiteral("import QtQuick\nimport Quvera\nItem { property var used: %1 }")
                                  .arg(type)
                                  .toUtf8(),
                              QUrl(QStringLiteral("qrc:/qt/qml/Quvera/singletonUse.qml")));
        } else {
            component.loadUrl(QUrl(QStringLiteral("qrc") + path));
        }
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        if (auto* item = qobject_cast<QQuickItem*>(object.get())) {
            // This sets the visual parent only; the unique_ptr still owns the item and removes it
            // from the window when the block ends.
            item->setParentItem(m_window->contentItem());
            if (item->width() <= 0 || item->height() <= 0)
                item->setSize(m_window->size());
        }
        // Bindings settle and the item is drawn once.
        QTest::qWait(30);
        QVERIFY(!Screenshot::grab(m_window.get()).isNull());
    }
    // The component and the object are destroyed by now. Delivering deferred deletes here puts
    // teardown warnings in the list before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settings::setIsIOS(false);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
}

void TestQmlFiles::screenshotSavedWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shot.png"));
    const QImage shot = Screenshot::grab(m_window.get());
    QVERIFY(!shot.isNull());
    QVERIFY(Screenshot::savePng(shot, path));
    QCOMPARE(QImage(path).size(), shot.size());
    // A failed write leaves the earlier file as it was.
    QVERIFY(!Screenshot::savePng(QImage(), path));
    QVERIFY(!Screenshot::savePng(shot, dir.filePath(QStringLiteral("no/such/folder/shot.png"))));
    QCOMPARE(QImage(path).size(), shot.size());
    // The listing also shows that the failed writes left no temporary file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("shot.png")});
}

// `import QtQuick.Controls` loads the platform's default style beside the
// Basic style the widgets are made for: two styles in memory for one look.
void TestQmlFiles::oneControlsStyle()
{
    // The name must be followed by a semicolon or the line's end, so QtQuick.Controls.Basic does
    // not match.
    static const QRegularExpression plainControls(QStringLiteral("^\\s*import\\s+QtQuick\\.Controls\\s*(;|$)"),
                                                  QRegularExpression::MultilineOption);
    QStringList offenders;
    QStringList files = moduleQmlFiles();
    files << QStringLiteral(":/qt/qml/Quvera/Main.qml");
    for (const QString& path : files) {
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        if (plainControls.match(QString::fromUtf8(f.readAll())).hasMatch())
            offenders << path;
    }
    QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestQmlFiles)
#include "tst_qml_files.moc"
