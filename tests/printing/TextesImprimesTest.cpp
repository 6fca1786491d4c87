// Every printout that prints names and clubs keeps them legible whatever
// their length: read back with pdftotext -bbox, no two words overlap, none
// crosses a column rule, all lie inside the printable margin, and none is
// narrowed below the floor.
#include "banks/creation_PDF_BANQUES.h"
#include "banks/planche_licences.h"
#include "common/PagePdf.h"
#include "common/TexteEnBoite.h"
#include "common/ValueFile.h"
#include "formation/creation_PDF_FORMATION_SIMPLE.h"
#include "formation/joueurs_melee.h"
#include "formation/lineFormation.h"
#include "printing/DocumentPdf.h"
#include "printing/Imprime_CartonPoules_avec_traits_vierge.h"
#include "printing/Imprime_parties.h"
#include "printing/Imprime_recapitulatif_concours_pour_arbitre.h"
#include "printing/cartons_test.h"
#include "printing/creation_PDF_PARTIE_paysage.h"
#include "printing/listes_a_imprimer.h"
#include "printing/parties_test.h"
#include "rankings/creation_PDF_RESULTATS_MT.h"
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM.h"
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON.h"
#include "registrations/creation_PDF_INSCRIPTIONS.h"
#include "shell/identite_club.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QTransform>
#include <functional>

namespace fichier_TextesImprimesTest {

using namespace parties_test;

namespace {

// A name of `longueur` characters, in words, beginning with `debut`: accented
// capitals, wide letters and hyphens, as names and clubs are typed.
QString longue(const QString &debut, int longueur)
{
    QString s = debut;
    while (s.size() < longueur)
        s += QStringLiteral(" DE SAINT-ÉTIENNE-LÈS-MÔLE WILHELMINE-ÉLÉONORE");
    return s.left(longueur);
}

// As longue, in the widest capitals: what a cut to a number of characters
// does not hold in its column.
QString large(const QString &debut, int longueur)
{
    QString s = debut;
    while (s.size() < longueur)
        s += QStringLiteral(" MÂWÉ-WÔMÈ");
    return s.left(longueur);
}

// A4 landscape height, points.
constexpr double HAUTEUR_PAYSAGE = 21.0 * unites::cm;

class TextesImprimes : public ConcoursTemporaire
{
public:
    // The club and the registrations, every name and club `longueur` characters long.
    void remplit(int longueur)
    {
        m_longueur = longueur;
        ecrit_dates(paths().donnees());
        ValueFile::write(paths().donnees() + "/list_nom_logo_num_comite_num_club.pickle",
                         ValueFile::fromStringList({club(), "013", "0042"}));
        definitions_concours::enregistre_definitions(P, definitions_concours::definitions_par_defaut());
        QList<QStringList> lignes;
        for (int t = 1; t <= 8; ++t) {
            QStringList l = equipe_inscrite(t, 4);
            for (int k = 0; k < 4; ++k) {
                l[1 + k] = longue(QStringLiteral("J%1N%2").arg(t).arg(k + 1), longueur);
                l[11 + k] = longue(QStringLiteral("CLUB%1").arg(t), longueur);
            }
            lignes.append(l);
        }
        QFile::remove(P + "/INSCRIPTIONS.sql");
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(P + "/INSCRIPTIONS.sql");
        bd.creation_bd();
        bd.ajout_lignes(lignes);
        m_lignes = lignes;
    }

    QString club() const { return longue(QStringLiteral("CLUB"), m_longueur); }

    // The registration list of `noms` names a line.
    QList<Regle> inscriptions(const QString &pdf, int noms) const
    {
        const auto pages = Calcul_lt_nbA_et_lt_nbB(noms, QStringLiteral("Choisies"), m_lignes).calcul();
        const PDF_inscriptions doc(m_lignes, noms, QStringLiteral("Choisies"), 1, club(), pages,
                                   QStringLiteral("05/07/2025"));
        PagePdf sortie(pdf, QPageLayout::Landscape);
        for (int p = 0; p < pages.tot_ltA.size(); ++p) {
            sortie.showPage();
            doc.construction_inscriptions_PDF(sortie, p);
        }
        sortie.save();
        return regles_de_colonnes(PDF_inscriptions::bords_des_colonnes(noms));
    }

    // The landscape PDF of a round of four games of quadrettes.
    QList<Regle> partie(const QString &pdf) const
    {
        tour_datac tour;
        for (int i = 0; i < 4; ++i) {
            datac g = parties_test::partie(i, 2 * i + 1, 2 * i + 2, 4, 4);
            g[champ::noms1a4A] = m_lignes.at(2 * i).mid(1, 4).join(QStringLiteral(", ")).prepend(' ');
            g[champ::noms1a4B] = m_lignes.at(2 * i + 1).mid(1, 4).join(QStringLiteral(", ")).prepend(' ');
            tour.append(g);
        }
        creation_PDF_PARTIE_paysage::Arguments a;
        a.path_pdf = pdf;
        a.path_concours = P;
        a.tot_list_datac_parties = tot_datac_vide();
        a.tot_list_datac_parties[0] = {tour};
        a.date_du_concours = QStringLiteral("05-07-2025");
        a.avec_points = QStringLiteral("non");
        a.nb_noms = 4;
        a.txt_partie_num = QStringLiteral("1ère partie");
        creation_PDF_PARTIE_paysage::PDF_parties doc(a);
        doc.commandement();
        QList<Regle> regles;
        for (const creation_PDF_PARTIE_paysage::Colonne &c : doc.colonnes()) {
            if (regles.isEmpty())
                regles.append({c.gauche, 140, HAUTEUR_PAYSAGE});
            if (c.titre != QLatin1String("EqA") && c.titre != QLatin1String("EqB"))
                regles.append({c.droite(), 140, HAUTEUR_PAYSAGE});
        }
        return regles;
    }

    // The ranking of the players of a rotating mêlée, nobody having played.
    QList<Regle> classement(const QString &pdf) const
    {
        const creation_PDF_RESULTATS_MT::PDF_RESULTATS_MT doc({pdf, P, {{}}, 0, 13, 6});
        doc.commandement();
        const tableau_pdf_classement::MiseEnPage &m = doc.mise_en_page();
        QList<Regle> regles{{m.gauche, HAUTEUR_PAYSAGE - m.haut_premiere, HAUTEUR_PAYSAGE}};
        for (const tableau_pdf_classement::Colonne &c : m.colonnes)
            regles.append({regles.last().x + c.largeur, HAUTEUR_PAYSAGE - m.haut_premiere, HAUTEUR_PAYSAGE});
        return regles;
    }

    // The umpire's summary of a decided final, printed as a PDF file.
    QList<Regle> arbitre(const QString &pdf) const
    {
        namespace recap = Imprime_recapitulatif_concours_pour_arbitre;
        recap::Arguments a;
        a.data_parties = tableau(4);
        a.path_concours = P;
        a.formation = QStringLiteral("Quadrettes");
        a.numconcours = 1;
        a.choix = QStringLiteral("1/4 FINALE");
        a.date_impression = QDate(2026, 12, 15);
        const recap::Init_imprimante doc(a);
        doc.commandement(DocumentPdf::fabrique(pdf));
        // Each module's columns, below its title (which stands on its top edge).
        QList<Regle> regles;
        for (int k = 0; k < 8; ++k)
            regles.append(regles_imprimees(false, recap::separations(), doc.haut_module(k) + 4,
                                           doc.haut_module(k) + doc.hauteur_module()));
        return regles;
    }

    // The teams of a mêlée, four names each, with their players' roles and clubs.
    ::formation equipes() const
    {
        ::formation equipes;
        const QStringList couleurs{couleur_joueur::FEMME, couleur_joueur::TIREUR, couleur_joueur::POINTEUR,
                                   couleur_joueur::NEUTRE};
        for (int t = 0; t < m_lignes.size(); ++t) {
            lineFormation e = nouvelle_lineFormation(t + 1);
            for (int k = 0; k < 4; ++k) {
                e[champ_formation::nom1 + k] = m_lignes.at(t).at(1 + k);
                e[champ_formation::couleur1 + k] = couleurs.at(k);
                e[champ_formation::club1 + k] = m_lignes.at(t).at(11 + k);
            }
            equipes.append(e);
        }
        return equipes;
    }

    // The teams of a mêlée as formed (`tour` -1) or for a round of a rotating mêlée.
    QList<Regle> formation(const QString &pdf, int tour) const
    {
        const creation_PDF_FORMATION_SIMPLE::PDF_formations doc(equipes(), 4, 1, QStringLiteral("05/07/2025"), club(),
                                                                QStringLiteral("avec"), tour);
        PagePdf sortie(pdf, QPageLayout::Landscape);
        doc.dessine(sortie);
        sortie.save();
        return regles_de_colonnes(doc.bords());
    }

    // The games sheet of a round of four games of quadrettes in two pools,
    // lanes numbered, as the games window prints it; names in wide capitals.
    QList<Regle> feuille(const QString &pdf) const
    {
        tour_datac tour;
        QHash<QString, QStringList> noms;
        for (int i = 0; i < 4; ++i) {
            datac g = parties_test::partie(i, 2 * i + 1, 2 * i + 2, 4, 4);
            g[champ::numPoule] = QString::number(i / 2 + 1);
            tour.append(g);
        }
        for (int t = 1; t <= 8; ++t)
            for (int k = 1; k <= 4; ++k)
                noms[QString::number(t)].append(large(QStringLiteral("J%1N%2").arg(t).arg(k), m_longueur));
        Imprime_parties::Arguments a = parties_test::feuille(tour, 4);
        a.logo = club();
        a.dedicace = longue(QStringLiteral("CHALLENGE"), m_longueur);
        a.poules = QStringLiteral("oui");
        a.equipes = lignes_de_partie::NomsDesEquipes(noms);
        const Imprime_parties::Init_imprimante doc(a);
        doc.calcul_ordonnees_cadres(DocumentPdf::fabrique(pdf));
        const Imprime_parties::Geometrie &g = doc.geometrie();
        return regles_imprimees(g.paysage, {g.a, g.b, g.c, g.d, g.e, g.f}, g.haut_premiere,
                                g.haut_premiere + g.par_page_premiere * g.hauteur_ligne);
    }

    // The teams of a simple mêlée, `noms` names a team, or of the first round
    // of a rotating mêlée, as the formation window prints them.
    QList<Regle> liste_melee(const QString &pdf, int noms) const
    {
        const Imprime_inscriptions_melees::Init_imprimante doc(
            listes_a_imprimer::equipes_melee(equipes(), noms, concours()));
        doc.commandement(DocumentPdf::fabrique(pdf));
        return regles_de_liste(doc.mise_en_page());
    }
    QList<Regle> liste_tournante(const QString &pdf) const
    {
        const Imprime_formations_MT::Init_imprimante doc(
            listes_a_imprimer::equipes_melees_tournantes({equipes()}, 4, concours()));
        doc.commandement(DocumentPdf::fabrique(pdf));
        return regles_de_liste(doc.mise_en_page());
    }

    // The listing of a bank of the registered players, under the club's name.
    QList<Regle> banque(const QString &pdf) const
    {
        ValueFile::write(identite_club::chemin_identite(), QCborArray{club(), QStringLiteral("013"), QStringLiteral("0042")});
        QDir().mkpath(paths().gestionConcours());
        banque_adherents b;
        for (const QStringList &l : m_lignes)
            for (int k = 0; k < 4; ++k) {
                lineAdherent a = nouvelle_lineAdherent();
                a.metEntier(champ_adherent::rang, int(b.size()) + 1);
                a.met(champ_adherent::nom, l.at(1 + k));
                a.met(champ_adherent::prenom, QStringLiteral("JEAN-FRANÇOIS"));
                a.met(champ_adherent::Naissance, QStringLiteral("01/02/1990"));
                a.met(champ_adherent::Sexe, QStringLiteral("F"));
                a.met(champ_adherent::Nom_Club, l.at(11 + k));
                a.met(champ_adherent::Licence, QStringLiteral("01234567"));
                a.metEntier(champ_adherent::Reprise, 2025);
                b.append(a);
            }
        const PDF_banque doc(b, QStringLiteral("locale"));
        const int pages = PDF_banque::nombre_de_pages(int(b.size()));
        PagePdf sortie(pdf, QPageLayout::Landscape);
        for (int p = 1; p <= pages; ++p) {
            doc.construction_banque_locale_PDF(sortie, p, pages);
            sortie.showPage();
        }
        sortie.save();
        return regles_de_colonnes(PDF_banque::bords_des_colonnes());
    }

    // The pool scorecards of the eight teams in two pools, each card with its
    // first player's name and club and its stack reference above it.
    QList<Regle> cartons_poules(const QString &pdf) const
    {
        namespace cartons = Imprime_CartonPoules_avec_traits_vierge;
        cartons::Arguments a;
        a.path_concours = P;
        QCborMap dico;
        for (int i = 0; i < 4; ++i) {
            datac g = cartons_test::partie(2 * i + 1, 2 * i + 2, i / 2 + 1, i + 1);
            g[champ::nom1A] = m_lignes.at(2 * i).at(1);
            g[champ::nom1B] = m_lignes.at(2 * i + 1).at(1);
            a.datac_partie_0.append(g);
        }
        for (const QStringList &l : m_lignes)
            dico.insert(l.at(1), ValueFile::fromStringList({QStringLiteral("L"), l.at(1), l.at(11), "013", "0042"}));
        ValueFile::write(P + "/dico_nom__licence_club_numcomite_numclub.pickle", dico);
        a.motif = longue(QStringLiteral("CHALLENGE"), m_longueur);
        a.nbParties = 9;
        cartons::Init_imprimante(a).commandement(DocumentPdf::fabrique(pdf));
        return {};
    }

    // A sheet of member cards of the registered players: every word on its card.
    QList<Regle> cartes(const QString &pdf) const
    {
        namespace pl = planche_licences;
        QList<pl::Carte> cartes;
        for (const QStringList &l : m_lignes)
            for (int k = 0; k < 4; ++k)
                cartes.append({l.at(11 + k), l.at(1 + k), longue(QStringLiteral("PRÉNOM"), m_longueur),
                               l.at(1 + k), QStringLiteral("F")});
        pl::ecrit_planche(pdf, cartes.mid(0, pl::SANS_VERSO.cards_per_page), pl::SANS_VERSO, QString());
        constexpr double mm = unites::mm;
        const double gauche = pl::SANS_VERSO.margin_x;
        QList<Regle> regles;
        for (double x : {gauche, gauche + pl::CARD_W_MM, gauche + pl::CARD_W_MM + pl::SANS_VERSO.hspace,
                         gauche + 2 * pl::CARD_W_MM + pl::SANS_VERSO.hspace})
            regles.append({x * mm, 0, 842});
        return regles;
    }

    // The rankings without names: by points, and of a Marathon, under the club's name.
    QList<Regle> classement_points(const QString &pdf) const
    {
        creation_PDF_RESULTATS_SANS_repere_NOM::PDF_RESULTATS_SANS_repere_NOM({pdf, P, {tour(4, 4)}, 0}).commandement();
        return {};
    }
    QList<Regle> marathon(const QString &pdf) const
    {
        creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON::PDF_RESULTATS_SANS_repere_NOM({pdf, P, 3, {}}).commandement();
        return {};
    }

private:
    listes_a_imprimer::Concours concours() const
    {
        return {club(), longue(QStringLiteral("CHALLENGE"), m_longueur), 1, QStringLiteral("05/07/2025")};
    }

    // The columns of a landscape list at `xs`, from their titles' baseline
    // (18.3 cm up) to the foot of their rules (2 cm up): a title stays over
    // its own column as the names below it do.
    static QList<Regle> regles_de_colonnes(const QList<double> &xs)
    {
        QList<Regle> regles;
        for (double x : xs)
            regles.append({x, HAUTEUR_PAYSAGE - 18.3 * unites::cm, HAUTEUR_PAYSAGE - 2 * unites::cm});
        return regles;
    }
    // The rules at `xs` from `haut` to `bas` of a direct printout's layout, on the page.
    static QList<Regle> regles_imprimees(bool paysage, const QList<double> &xs, double haut, double bas)
    {
        const QTransform t = DocumentPdf::vers_la_page(paysage);
        QList<Regle> regles;
        for (double x : xs)
            regles.append({t.map(QPointF(x, 0)).x(), t.map(QPointF(0, haut)).y(), t.map(QPointF(0, bas)).y()});
        return regles;
    }
    // The rules of a list's rows on its first page (the eight teams).
    QList<Regle> regles_de_liste(const tableau_de_noms::Mise_en_page &m) const
    {
        QList<double> xs;
        for (int x : m.regles)
            xs.append(x);
        return regles_imprimees(m.paysage, xs, m.haut_page1, m.haut_page1 + m_lignes.size() * 8 * m.mmV);
    }

    QList<QStringList> m_lignes;
    int m_longueur = 0;
};

} // namespace

TEST_F(TextesImprimes, longNamesAndClubsStayLegibleInEveryPrintout)
{
    using Fabrique = std::function<QList<Regle>(const TextesImprimes &, const QString &)>;
    struct Cas
    {
        QString nom;
        Fabrique fabrique;
        bool noms = true; // prints the players' names
        // The narrowest a word may be, against Helvetica: a printout in
        // Courier, narrower, is judged on its margins, overlaps and rules.
        double plancher = texte_en_boite::PLANCHER;
    };
    const QList<Cas> cas{
        {"inscriptions_4_noms", [](const TextesImprimes &t, const QString &p) { return t.inscriptions(p, 4); }},
        {"inscriptions_1_nom", [](const TextesImprimes &t, const QString &p) { return t.inscriptions(p, 1); }},
        {"partie", &TextesImprimes::partie},
        {"classement", &TextesImprimes::classement},
        {"classement_points", &TextesImprimes::classement_points, false},
        {"marathon", &TextesImprimes::marathon, false},
        {"arbitre", &TextesImprimes::arbitre},
        {"formation", [](const TextesImprimes &t, const QString &p) { return t.formation(p, -1); }},
        {"formation_tournante", [](const TextesImprimes &t, const QString &p) { return t.formation(p, 2); }},
        {"banque", &TextesImprimes::banque},
        {"feuille_parties", &TextesImprimes::feuille},
        {"liste_melee_3_noms", [](const TextesImprimes &t, const QString &p) { return t.liste_melee(p, 3); }},
        {"liste_melee_4_noms", [](const TextesImprimes &t, const QString &p) { return t.liste_melee(p, 4); }},
        {"liste_melee_tournante", &TextesImprimes::liste_tournante},
        {"cartes", &TextesImprimes::cartes},
        {"cartons_poules", &TextesImprimes::cartons_poules, true, 0},
    };
    for (const int longueur : {40, 200}) {
        remplit(longueur);
        for (const Cas &c : cas) {
            SCOPED_TRACE(QStringLiteral("%1, %2 caractères").arg(c.nom).arg(longueur).toStdString());
            const QString pdf = racine() + "/" + c.nom + ".pdf";
            const QList<Regle> regles = c.fabrique(*this, pdf);
            const QList<Mot> mots = motsPdf(pdf);
            // The long names are there, begun as typed; the longest cut where they had to be.
            EXPECT_FALSE(tousLesMots(mots, c.noms ? "J1N1" : "CLUB").isEmpty());
            if (longueur == 200) {
                EXPECT_TRUE(std::any_of(mots.begin(), mots.end(),
                                        [](const Mot &m) { return m.texte.endsWith(QStringLiteral("…")); }));
            }
            const QStringList defauts = defautsDeMiseEnPage(mots, PagePdf::MARGE, regles, c.plancher);
            EXPECT_TRUE(defauts.isEmpty()) << defauts.size() << " défauts, dont :\n"
                                           << defauts.mid(0, 8).join('\n').toStdString();
        }
    }
}

} // namespace fichier_TextesImprimesTest
