// The window on a screen scaled twice, by QT_SCALE_FACTOR or by a high-density screen: the strip's
// panel and the glyph grid's pane lie where they lie on a plain screen, in the window's own
// (logical) pixels, as the window opens and after it grew. A scale is fixed when the application
// starts, so this program runs itself once per screen and reads back the layout it reports.

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QTest>
#include <QTextStream>

#include "FontWindow.h"
#include "views/GlyphGrid.h"

namespace {

// Set in the environment of a run that only reports the layout.
constexpr char kReportLayout[] = "ZEB_REPORT_LAYOUT";

// A console font of 8 x 16: at the preview scale of 2 a strip 32 pixels high.
fixture::FontRecipe TypicalFont() {
    fixture::FontRecipe recipe;
    recipe.height = 16;
    recipe.widths = fixture::UniformWidths(8);
    return recipe;
}

// One line per part of the strip and the grid: its name and its place in the window.
QStringList Layout(TForm1& form) {
    const std::pair<const char*, QWidget*> parts[] = {
        {"Panel3", form.Panel3},
        {"Panel5", form.Panel5},
        {"ScrollBox2", form.ScrollBox2},
        {"ScrollBox2 viewport", form.ScrollBox2->viewport()},
        {"StripBox", form.findChild<QWidget*>("StripBox")},
        {"PanelEditor", form.PanelEditor},
        {"EditorScroller viewport", form.findChild<QScrollArea*>("EditorScroller")->viewport()},
        {"EditorBox", form.findChild<QWidget*>("EditorBox")},
    };
    QStringList lines;
    for (const auto& [name, part] : parts) {
        const QRect place(part->mapTo(&form, QPoint()), part->size());
        lines << QStringLiteral("%1 at %2, %3 size %4 x %5")
                     .arg(name)
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height());
    }
    lines << QStringLiteral("zoom %1").arg(form.findChild<GlyphGrid*>("EditorBox")->Zoom());
    return lines;
}

// What a run with kReportLayout set does instead of testing: opens a font, shows the window, and
// writes its device pixel ratio, then the layout as it opens and after it grew.
int ReportLayout() {
    FontWindow window(TypicalFont());
    window.form.show();
    if (!QTest::qWaitForWindowExposed(&window.form)) return 1;
    QTextStream out(stdout);
    out << "ratio " << window.form.devicePixelRatioF() << '\n';
    for (const QString& line : Layout(window.form)) out << line << '\n';
    window.form.resize(window.form.size() + QSize(100, 50));
    QApplication::processEvents();
    for (const QString& line : Layout(window.form)) out << "grown: " << line << '\n';
    return 0;
}

// The layout a run on the offscreen platform reports with the screen of screenFile (in this
// folder) and the environment's settings added; its first line the device pixel ratio.
QStringList ReportedLayout(const QString& screenFile, const QStringList& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_SCALE_FACTOR");
    environment.insert(kReportLayout, "1");
    environment.insert(
        "QT_QPA_PLATFORM",
        QStringLiteral("offscreen:configfile=%1/%2").arg(ZEB_SCREENS_DIR, screenFile));
    for (const QString& setting : settings)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationFilePath(), {});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

class ScaleTest : public QObject {
    Q_OBJECT

private slots:
    void layoutAsOnAPlainScreen_data();
    void layoutAsOnAPlainScreen();
};

void ScaleTest::layoutAsOnAPlainScreen_data() {
    QTest::addColumn<QString>("screenFile");
    QTest::addColumn<QStringList>("settings");

    QTest::newRow("QT_SCALE_FACTOR=2") << "DesktopScreen.json" << QStringList{"QT_SCALE_FACTOR=2"};
    QTest::newRow("high-density screen") << "DenseScreen.json" << QStringList{};
}

void ScaleTest::layoutAsOnAPlainScreen() {
    QFETCH(QString, screenFile);
    QFETCH(QStringList, settings);
    const QStringList plain = ReportedLayout("DesktopScreen.json", {});
    const QStringList scaled = ReportedLayout(screenFile, settings);
    QVERIFY(!plain.isEmpty());
    QVERIFY(!scaled.isEmpty());
    QCOMPARE(plain.front(), QStringLiteral("ratio 1"));
    QCOMPARE(scaled.front(), QStringLiteral("ratio 2"));
    QCOMPARE(scaled.size(), plain.size());
    for (qsizetype line = 1; line < plain.size(); ++line) QCOMPARE(scaled[line], plain[line]);
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kReportLayout)) return ReportLayout();
    ScaleTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scale.moc"
