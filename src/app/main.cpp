#include "common/ApplicationCarreau.h"
#include "common/Paths.h"
#include "common/TexteBrut.h"
#include "common/VerrouInstance.h"
#include "shell/lancement.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

namespace {

// The data root given by --racine DIR, or the default one.
QString racineDepuisArguments(const QStringList &args)
{
    const int i = args.indexOf(QStringLiteral("--racine"));
    if (i >= 0 && i + 1 < args.size())
        return args.at(i + 1);
    return QString();
}

void dit(lancement::Avis avis, const QString &texte, QWidget *parent)
{
    switch (avis) {
    case lancement::Avis::Information:
        QMessageBox::information(parent, QStringLiteral("Carreau"), texte);
        break;
    case lancement::Avis::Avertissement:
        QMessageBox::warning(parent, QStringLiteral("Carreau"), texte);
        break;
    case lancement::Avis::Erreur:
        QMessageBox::critical(parent, QStringLiteral("Carreau"), texte);
        break;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    ApplicationCarreau app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Carreau"));
    installe_texte_brut(app);
    Paths::setCurrent(Paths(racineDepuisArguments(app.arguments())));
    // Held until the program ends; a second program on the same data root
    // stops here, before it reads or writes anything there. On a data folder
    // that accepts only reads the program starts without it, to look.
    VerrouInstance verrou(Paths::current());
    lecture_seule::Cause cause = lecture_seule::Cause::Aucune;
    if (!lancement::prend_verrou(verrou, cause, dit))
        return 1;
    // Anything thrown before the event loop runs is told the same way as
    // in it; the lock goes with `verrou`.
    try {
        if (!lancement::ouvre(cause, dit))
            return 1;
    } catch (...) {
        ApplicationCarreau::arrete_sur(std::current_exception());
        return 1;
    }
    return app.exec();
}
