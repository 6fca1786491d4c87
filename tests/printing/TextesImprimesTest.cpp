// Every printout that prints names and clubs keeps them legible whatever
// their length: read back with pdftotext -bbox, no two words overlap, none
// crosses a column rule, all lie inside the printable margin, and none is
// narrowed below the floor.
#include "common/PagePdf.h"
#include "common/TexteEnBoite.h"
#include "common/ValueFile.h"
#include "printing/DocumentPdf.h"
#include "printing/Imprime_recapitulatif_concours_pour_arbitre.h"
#include "printing/creation_PDF_PARTIE_paysage.h"
#include "printing/parties_test.h"
#include "rankings/creation_PDF_RESULTATS_MT.h"
#include "registrations/creation_PDF_INSCRIPTIONS.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <functional>

using namespace parties_test;

namespace {

// A text of 200 characters, in words, beginning with `debut`.
QString longue(const QString &debut)
{
    QString s = debut;
    while (s.size() < 200)
        s += QStringLiteral(" DE LA FONTAINE-BEAUREGARD-MONTMORENCY");
    return s.left(200);
}

// A4 landscape height, points.
constexpr double HAUTEUR_PAYSAGE = 21.0 * unites::cm;

class TextesImprimes : public ConcoursTemporaire
{
public:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        ecrit_dates(paths().donnees());
        ValueFile::write(paths().donnees() + "/list_nom_logo_num_comite_num_club.pickle",
                         ValueFile::fromStringList({longue(QStringLiteral("CLUB")), "013", "0042"}));
        definitions_concours::enregistre_definitions(P, definitions_concours::definitions_par_defaut());
        QList<QStringList> lignes;
        for (int t = 1; t <= 8; ++t) {
            QStringList l = equipe_inscrite(t, 4);
            for (int k = 0; k < 4; ++k) {
                l[1 + k] = longue(QStringLiteral("J%1N%2").arg(t).arg(k + 1));
                l[11 + k] = longue(QStringLiteral("CLUB%1").arg(t));
            }
            lignes.append(l);
        }
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(P + "/INSCRIPTIONS.sql");
        bd.creation_bd();
        bd.ajout_lignes(lignes);
        m_lignes = lignes;
    }

    // The registration list of `noms` names a line.
    QList<Regle> inscriptions(const QString &pdf, int noms) const
    {
        const auto pages = Calcul_lt_nbA_et_lt_nbB(noms, QStringLiteral("Choisies"), m_lignes).calcul();
        const PDF_inscriptions doc(m_lignes, noms, QStringLiteral("Choisies"), 1, longue(QStringLiteral("CLUB")), pages,
                                   QStringLiteral("05/07/2025"));
        PagePdf sortie(pdf, QPageLayout::Landscape);
        for (int p = 0; p < pages.tot_ltA.size(); ++p) {
            sortie.showPage();
            doc.construction_inscriptions_PDF(sortie, p);
        }
        sortie.save();
        QList<Regle> regles;
        for (double x : PDF_inscriptions::bords_des_colonnes(noms))
            regles.append({x, HAUTEUR_PAYSAGE - 18.1 * unites::cm, HAUTEUR_PAYSAGE - 2 * unites::cm});
        return regles;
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
        recap::Init_imprimante(a).commandement(DocumentPdf::fabrique(pdf));
        return {};
    }

private:
    QList<QStringList> m_lignes;
};

} // namespace

TEST_F(TextesImprimes, longNamesAndClubsStayLegibleInEveryPrintout)
{
    using Fabrique = std::function<QList<Regle>(const TextesImprimes &, const QString &)>;
    const QList<std::pair<QString, Fabrique>> cas{
        {"inscriptions_4_noms", [](const TextesImprimes &t, const QString &p) { return t.inscriptions(p, 4); }},
        {"inscriptions_1_nom", [](const TextesImprimes &t, const QString &p) { return t.inscriptions(p, 1); }},
        {"partie", &TextesImprimes::partie},
        {"classement", &TextesImprimes::classement},
        {"arbitre", &TextesImprimes::arbitre},
    };
    for (const auto &[nom, fabrique] : cas) {
        SCOPED_TRACE(nom.toStdString());
        const QString pdf = racine() + "/" + nom + ".pdf";
        const QList<Regle> regles = fabrique(*this, pdf);
        const QList<Mot> mots = motsPdf(pdf);
        // The long names are there, begun as typed and cut where they had to be.
        EXPECT_FALSE(tousLesMots(mots, "J1N1").isEmpty());
        EXPECT_TRUE(std::any_of(mots.begin(), mots.end(), [](const Mot &m) { return m.texte.endsWith(QStringLiteral("…")); }));
        const QStringList defauts = defautsDeMiseEnPage(mots, PagePdf::MARGE, regles, texte_en_boite::PLANCHER);
        EXPECT_TRUE(defauts.isEmpty()) << defauts.size() << " défauts, dont :\n"
                                       << defauts.mid(0, 8).join('\n').toStdString();
    }
}
