// The "Imprimer" commands of the games window.

#include "games/_PARTIES.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"
#include "points/definition_points.h"
#include "printing/Document.h"
#include "printing/Imprime_parties.h"
#include "printing/Imprime_recapitulatif_concours_pour_arbitre.h"
#include "printing/creation_PDF_PARTIE_paysage.h"
#include "printing/lectures_concours.h"
#include "printing/tableau_remise_licences.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>

// Reads the competition's "formation" text from its definitions and turns it into a name count
// with points::nb_noms_formation; both print commands pass this as their nb_noms.
int Parties::calcul_nb_noms() const
{
    return points::nb_noms_formation(
        definitions_concours::texte(m_etat->dico_definitions(), definitions_concours::cle::formation));
}

// Builds a print request for the shown line m_cc and round m_tour, with the whole game list, the
// competition number, the lane numbering, the name count and the round's title, then hands it to
// imprime_depuis_pdf. A CarreauError from reading the date or printing is shown with signale and
// goes no further.
void Parties::Imprimer_depuis_PDF()
{
    creation_PDF_PARTIE_paysage::DemandePdfPartie d;
    d.path_concours = m_etat->path_concours();
    d.tot_list_datac_parties = m_etat->tot_list_datac_parties();
    d.cc = m_cc;
    d.tour_courant = m_tour;
    // QString::toInt gives 0 when the competition number text is not an integer.
    d.numconcours = m_etat->numconcours().toInt();
    d.jeux_numerotes = m_etat->jeux_numerotes();
    d.nb_noms = calcul_nb_noms();
    d.txt_partie_num = m_etat->titre(m_cc, m_tour);
    try {
        // Without the date list the folder is named without a date.
        d.date_du_concours = lectures_concours::date_concours(m_etat->dossier_courant(), d.numconcours).value_or(QString());
        creation_PDF_PARTIE_paysage::imprime_depuis_pdf(d);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}

// Unlike Imprimer_depuis_PDF, a missing competition date stops this print: the CarreauError thrown
// below is caught at the end and shown.
void Parties::Imprimer_la_partie()
{
    try {
        const int numconcours = m_etat->numconcours().toInt();
        const std::optional<QString> date = lectures_concours::date_concours(m_etat->dossier_courant(), numconcours);
        if (!date)
            throw CarreauError(QStringLiteral("La date du concours n° %1 est introuvable : l'impression est impossible.")
                                   .arg(numconcours));
        Imprime_parties::Arguments a;
        // QList::at needs m_cc and m_tour to be valid indexes of the game list.
        a.datac_partie = m_etat->tot_list_datac_parties().at(m_cc).at(m_tour);
        a.nb_noms = calcul_nb_noms();
        a.logo = m_nom_logo;
        a.dedicace = m_dedicace;
        a.num_concours = numconcours;
        a.date_du_concours = *date;
        // "non" only when the kind text is exactly "sans Poule"; any other text, an empty one
        // included, gives "oui".
        a.poules = definitions_concours::texte(m_etat->dico_definitions(), definitions_concours::cle::genre)
                           == QStringLiteral("sans Poule")
                       ? QStringLiteral("non")
                       : QStringLiteral("oui");
        a.nom_partie = m_etat->titre(m_cc, m_tour);
        a.jeu_numerote = m_etat->jeux_numerotes();
        // This command never prints points.
        a.avec_points = QStringLiteral("non");
        a.equipes = lignes_de_partie::NomsDesEquipes::du_concours(m_etat->path_concours());
        Imprime_parties::Init_imprimante(a).calcul_ordonnees_cadres(&Document::sur_imprimante);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}

// Three checks, in order, come before the arbiter's summary from the quarter-finals: line A's
// final must be decided, the current folder must be "CLASSIQUE", and line A must be the one shown.
// Only the first check shows a message; the other two return silently.
void Parties::Imprimer_rapport_depuis_quart_finale()
{
    namespace arbitre = Imprime_recapitulatif_concours_pour_arbitre;
    // Needs at least one line in the game list; line A is read whatever line is shown.
    const ligne_datac &ligne_A = m_etat->tot_list_datac_parties().at(0);
    if (!arbitre::finale_decidee(ligne_A)) {
        // Held for 3 seconds under the "Imprimer" button; the label removes itself.
        QPointer<QLabel> message = message_transitoire(
            this, QStringLiteral(" TOUS LES RÉSULTATS DOIVENT ÊTRE VALIDÉS "), QStringLiteral("red"),
            QStringLiteral("ivory"), Polices::police(QStringLiteral("helvetica"), dim_lettre(), true), QPoint(), 3000);
        message->setObjectName(QStringLiteral("message_resultats_a_valider"));
        message->setStyleSheet(QStringLiteral("QLabel { %1 border: 1px solid %2; }")
                                   .arg(style_couleurs(QStringLiteral("red"), QStringLiteral("ivory")),
                                        hex_x11(QStringLiteral("red"))));
        message->adjustSize();
        // The horizontal middle of the print button in this window's coordinates, or 0 when the
        // button is gone. For example, a button at x 400 that is 120 wide gives 460, so a 300-wide
        // label goes at x 310 and y 37.
        const int centre = m_menu_imprimer ? m_menu_imprimer->mapTo(this, QPoint(m_menu_imprimer->width() / 2, 0)).x() : 0;
        message->move(centre - message->width() / 2, 37);
        // The same 3000 as the label's duration passed to message_transitoire above.
        Pause::bloque(3000);
        return;
    }
    if (m_etat->dossier_courant() != QStringLiteral("CLASSIQUE") || m_cc != 0)
        return;
    try {
        arbitre::Arguments a;
        a.dossier_courant = m_etat->dossier_courant();
        a.data_parties = ligne_A;
        // QList::value gives an empty list when there are no titles, where at() would need index 0
        // to exist.
        a.titres_parties = m_etat->tot_list_titres().value(0);
        a.path_concours = m_etat->path_concours();
        a.formation = definitions_concours::texte(m_etat->dico_definitions(), definitions_concours::cle::formation);
        a.numconcours = m_etat->numconcours().toInt();
        a.choix = QStringLiteral("1/4 FINALE");
        arbitre::Init_imprimante(a).commandement(&Document::sur_imprimante);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}

// Reads every row of INSCRIPTIONS.sql in the competition folder, closes any licence panel still
// open, and opens a new panel with those rows. A CarreauError while reading the store is shown
// with signale.
void Parties::Remise_des_licences()
{
    try {
        const QList<QStringList> lignes =
            GESTION_BD_SQLITE::Gestion_bd_sqlite(m_etat->path_concours() + QStringLiteral("/INSCRIPTIONS.sql"))
                .lecture_consultation();
        // Closed first so that only the new panel is shown.
        for (Remise_licences *ancien : findChildren<Remise_licences *>())
            ancien->close();
        auto *panneau = new Remise_licences(this, lignes, QStringLiteral("grey65"), m_etat->numconcours(), m_nom_logo);
        panneau->commandement_Remise_licences();
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}
