// The twin of the start benchmarks: the least a frame of the suite is, a main window with a
// menu, a tool bar and a status bar in a frame's first size, with a name on the session bus
// that answers once its event loop runs.
#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

#include <unistd.h>

namespace {

class ReadyProbe : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.moruka.Twin")

 public slots:
  Q_SCRIPTABLE void Post(uint, qlonglong, qlonglong) {}
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  frame.setWindowTitle(QStringLiteral("ＭＯＲＵＫＡ"));
  QMenu* file = frame.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  QMenu* help = frame.menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  QToolBar* tools = frame.addToolBar(QStringLiteral("ツール バー"));
  for (const char* text : {"新規", "開く", "印刷", "削除"}) tools->addAction(file->addAction(QString::fromUtf8(text)));
  tools->addAction(help->addAction(QStringLiteral("バージョン情報")));
  frame.statusBar()->showMessage(QStringLiteral("レディ"));
  frame.setCentralWidget(new QWidget);
  ReadyProbe probe;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject("/twin", &probe, QDBusConnection::ExportScriptableSlots) ||
      !bus.registerService("org.moruka.StartTwin.p" + QString::number(getpid()))) {
    return 1;
  }
  frame.resize(550, 450);  // a frame without a remembered placement
  frame.show();
  return app.exec();
}

#include "frame_twin_program.moc"
