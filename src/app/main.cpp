#include "banks/reprise_banques.h"
#include "common/ApplicationCarreau.h"
#include "common/Confirmation.h"
#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/Reglages.h"
#include "common/TexteBrut.h"
#include "common/VerrouInstance.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/lecture_seule.h"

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

} // namespace

int main(int argc, char *argv[])
{
    ApplicationCarreau app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Carreau"));
    installe_texte_brut(app);
    Paths::setCurrent(Paths(racineDepuisArguments(app.arguments())));
    // Held until the program ends; a second program on the same data root
    // stops here, before it reads or writes anything there.
    VerrouInstance verrou(Paths::current());
    // A lock left by another machine (data moved after a crash there) is
    // taken over once the organizer confirms it.
    const auto confirme = [](const QString &question) {
        return Confirmation::demande(nullptr, QStringLiteral("Carreau"), question,
                                     QStringLiteral("Reprendre les données"), QStringLiteral("Quitter"));
    };
    // On a disk that accepts only reads no program can change the data: the
    // lock, which cannot be made there, protects nothing, and the program
    // starts to look.
    const bool pour_regarder = lecture_seule::racine_en_lecture_seule();
    if (!verrou.prend(confirme) && !pour_regarder) {
        QMessageBox::critical(nullptr, QStringLiteral("Carreau"), verrou.message());
        return 1;
    }
    // Anything thrown before the event loop runs is told the same way as
    // in it; the lock goes with `verrou`.
    try {
        Paths::current().prepareProgramme();
        const QString reglages = Reglages::avertissement();
        if (!reglages.isEmpty())
            QMessageBox::warning(nullptr, QStringLiteral("Carreau"), reglages);
        // A bank save interrupted by a crash is finished before anything reads the banks.
        const QStringList banques = reprise_banques::reprend();
        if (!banques.isEmpty())
            QMessageBox::warning(nullptr, QStringLiteral("Carreau"), banques.join(QStringLiteral("\n\n")));

        Gestion *menu = nullptr;
        try {
            menu = new Gestion(QString(), QStringLiteral("CLASSIQUE"));
            menu->commandement();
            if (pour_regarder)
                QMessageBox::information(menu, QStringLiteral("Carreau"), lecture_seule::message());
        } catch (const CarreauError &e) {
            delete menu;
            QMessageBox::critical(nullptr, QStringLiteral("Carreau"), e.message());
            return 1;
        }
    } catch (...) {
        ApplicationCarreau::arrete_sur(std::current_exception());
        return 1;
    }
    return app.exec();
}
