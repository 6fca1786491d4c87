#include "shell/lancement.h"

#include "banks/reprise_banques.h"
#include "common/Confirmation.h"
#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/Reglages.h"
#include "common/ValueFile.h"
#include "common/VerrouInstance.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/banque_federale_demarrage.h"
#include "shell/creneaux.h"
#include "shell/demarrage.h"

namespace lancement {

bool prend_verrou(VerrouInstance &verrou, lecture_seule::Cause &cause, const Dire &dit)
{
    const auto confirme = [](const QString &question) {
        return Confirmation::demande(nullptr, QStringLiteral("Carreau"), question,
                                     QStringLiteral("Reprendre les données"), QStringLiteral("Quitter"));
    };
    verrou.prend(confirme);
    cause = lecture_seule::cause(verrou);
    if (verrou.tenu() || cause != lecture_seule::Cause::Aucune)
        return true;
    dit(Avis::Erreur, verrou.message(), nullptr);
    return false;
}

Gestion *ouvre(lecture_seule::Cause cause, const Dire &dit)
{
    Paths::current().prepareProgramme();
    const QString reglages = Reglages::avertissement();
    if (!reglages.isEmpty())
        dit(Avis::Avertissement, reglages, nullptr);
    // A bank save interrupted by a crash is finished before anything reads the banks.
    const QStringList banques = reprise_banques::reprend();
    if (!banques.isEmpty())
        dit(Avis::Avertissement, banques.join(QStringLiteral("\n\n")), nullptr);
    // On data that takes writes: the notes shown are erased (a start stopped
    // before this point tells them again), and the temporaries writes
    // interrupted by a crash left are removed. Data that only reads is left
    // as it is.
    if (cause == lecture_seule::Cause::Aucune) {
        reprise_banques::notes_montrees();
        demarrage::retire_temporaires();
    }

    const QString modele = QStringLiteral("CLASSIQUE");
    // The slot lists are made at the first start, where the data can be
    // changed; a later start finds them and writes nothing.
    if (cause == lecture_seule::Cause::Aucune) {
        try {
            creneaux::cree_listes_manquantes(modele);
        } catch (const ValueFile::LectureImpossible &) {
            // The menu cannot read them either, and says so.
        } catch (const CarreauError &e) {
            dit(Avis::Avertissement, e.message(), nullptr);
        }
    }

    Gestion *menu = nullptr;
    try {
        menu = new Gestion(QString(), modele);
        menu->commandement();
    } catch (const CarreauError &e) {
        delete menu;
        dit(Avis::Erreur, e.message(), nullptr);
        return nullptr;
    }
    if (cause != lecture_seule::Cause::Aucune)
        dit(Avis::Information, lecture_seule::message(cause), menu);
    // A federal bank an earlier version left is made one line per player
    // once the menu shows, on data that takes writes; told over the menu.
    else if (const QStringList federale = banque_federale_demarrage::reprend(menu); !federale.isEmpty()) {
        dit(Avis::Avertissement, federale.join(QStringLiteral("\n\n")), menu);
        reprise_banques::notes_montrees();
    }
    return menu;
}

} // namespace lancement
