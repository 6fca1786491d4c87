#include "common/Paths.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The data root given by --racine DIR, or the default one.
QString racineDepuisArguments(const QStringList &args)
{
    const int i = args.indexOf(QStringLiteral("--racine"));
    if (i >= 0 && i + 1 < args.size())
        return args.at(i + 1);
    return QString();
}

// Start-up screen shown until the main menu takes its place.
class EcranAccueil : public QWidget
{
public:
    EcranAccueil()
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("accueil"));
        setStyleSheet(QStringLiteral("background-color: #BFBFBF;"));
        auto *layout = new QVBoxLayout(this);
        auto *titre = new QLabel(QStringLiteral("Carreau"), this);
        titre->setAlignment(Qt::AlignCenter);
        titre->setStyleSheet(QStringLiteral("font: bold 48pt 'Liberation Sans'; color: #4D4D4D;"));
        layout->addWidget(titre);
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        setGeometry(ecran.x(), ecran.y(), ecran.width(), ecran.height() - 30);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QWidget::keyPressEvent(event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Carreau"));
    Paths::setCurrent(Paths(racineDepuisArguments(app.arguments())));
    Paths::current().prepareProgramme();

    auto *accueil = new EcranAccueil;
    accueil->show();
    return app.exec();
}
