#include "banks/creation_PDF_BANQUES.h"

#include "banks/identite_club.h"
#include "common/Erreur.h"
#include "common/Ouvreur.h"
#include "common/PagePdf.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

constexpr double CM = unites::cm;
constexpr int RANGS_PAGE_1 = 32;
constexpr int RANGS_SUIVANTES = 34;
constexpr double PAS = 0.5;
const QString HELVETICA = QStringLiteral("Helvetica");
const QString GRIS = QStringLiteral("grey");

struct Colonne
{
    const char *titre;
    int champ;       // -1: name and first name
    double centre;
    double gauche;   // left-aligned values from here; 0: centred
};

const Colonne COLONNES[] = {
    {"Rang", champ_adherent::rang, 2.15, 0},
    {"Nom / Prénom", -1, 6.76, 3.01},
    {"Naissance", champ_adherent::Naissance, 11.80, 0},
    {"Sx", champ_adherent::Sexe, 13.22, 0},
    {"T/P", champ_adherent::TouP, 13.88, 0},
    {"Nom Club", champ_adherent::Nom_Club, 18.16, 14.41},
    {"Licence", champ_adherent::Licence, 23.09, 0},
    {"CD", champ_adherent::Num_comite, 24.62, 0},
    {"Club", champ_adherent::Num_club, 25.83, 0},
    {"Année", champ_adherent::Reprise, 27.15, 0},
};
const double REGLES[] = {1.55, 2.81, 10.70, 12.90, 13.55, 14.21, 22.10, 24.08, 25.17, 26.49, 27.80};

// The club name centred on 2.7 cm when it fits the 5.4 cm around it;
// otherwise from the left margin, smaller when needed, so that it stays on
// the page and clear of the title.
void dessine_nom_club(SurfaceDessin &pdf, const QString &nom)
{
    if (nom.isEmpty())
        return;
    double taille = 18;
    if (pdf.stringWidth(nom, HELVETICA, taille) <= 5.4 * CM) {
        pdf.setFont(HELVETICA, taille);
        pdf.drawCentredString(2.7 * CM, 19.5 * CM, nom);
        return;
    }
    constexpr double MARGE = 0.5;
    constexpr double FIN = 12.2; // the title begins beyond
    while (taille > 8 && pdf.stringWidth(nom, HELVETICA, taille) > (FIN - MARGE) * CM)
        taille -= 1;
    pdf.setFont(HELVETICA, taille);
    pdf.drawString(MARGE * CM, 19.5 * CM, nom);
}

// A value that is wider than its column is drawn smaller, down to 7 points,
// then shortened with "…": it never runs into the next column.
constexpr double TAILLE_VALEURS = 10;
constexpr double TAILLE_MIN = 7;
constexpr double MARGE_COLONNE = 0.1;
const QString ELLIPSE = QStringLiteral("…");

struct TexteAjuste
{
    QString texte;
    double taille;
};

TexteAjuste dans_la_colonne(const SurfaceDessin &pdf, const QString &texte, double largeur)
{
    double taille = TAILLE_VALEURS;
    while (taille > TAILLE_MIN && pdf.stringWidth(texte, HELVETICA, taille) > largeur)
        taille -= 0.5;
    if (pdf.stringWidth(texte, HELVETICA, taille) <= largeur)
        return {texte, taille};
    QString court = texte;
    while (court.size() > 1 && pdf.stringWidth(court + ELLIPSE, HELVETICA, taille) > largeur)
        court.chop(1);
    return {court.trimmed() + ELLIPSE, taille};
}

} // namespace

PDF_banque::PDF_banque(const banque_adherents &list_inscrits, const QString &nom_banque, const Paths &paths)
    : m_list_inscrits(list_inscrits), m_nom_banque(nom_banque), m_paths(paths)
{
    if (QFileInfo(paths.gestionConcours()).isDir())
        m_nom_club = voir_si_authentifie_a_FFPJP(paths).nom_club;
}

int PDF_banque::nombre_de_pages(int nb_joueurs)
{
    if (nb_joueurs <= RANGS_PAGE_1)
        return 1;
    return 1 + (nb_joueurs - RANGS_PAGE_1 + RANGS_SUIVANTES - 1) / RANGS_SUIVANTES;
}

QString PDF_banque::chemin() const
{
    return cheminJoint(m_paths.pdf(), QStringLiteral("banque_%1.pdf").arg(m_nom_banque));
}

void PDF_banque::construction_banque_locale_PDF(SurfaceDessin &pdf, int page, int nb_pages) const
{
    const bool premiere = page == 1;
    if (premiere) {
        dessine_nom_club(pdf, m_nom_club);
        pdf.setFont(HELVETICA, 18);
        pdf.drawCentredString(14.84 * CM, 19.5 * CM, QStringLiteral("Banque %1 CR").arg(m_nom_banque));
        pdf.setFont(HELVETICA, 12);
        for (const Colonne &c : COLONNES)
            pdf.drawCentredString(c.centre * CM, 18.3 * CM, QString::fromUtf8(c.titre));
        pdf.setStrokeColor(GRIS);
        pdf.line(1.55 * CM, 18.1 * CM, 27.80 * CM, 18.1 * CM);
    }
    pdf.setStrokeColor(GRIS);
    const double haut = premiere ? 18.1 : 19.1;
    for (const double x : REGLES)
        pdf.line(x * CM, 2 * CM, x * CM, haut * CM);

    const int debut = premiere ? 0 : RANGS_PAGE_1 + RANGS_SUIVANTES * (page - 2);
    const int rangs = premiere ? RANGS_PAGE_1 : RANGS_SUIVANTES;
    const double base = premiere ? 17.7 : 18.7;
    for (int j = 0; j < rangs && debut + j < m_list_inscrits.size(); ++j) {
        const lineAdherent &ligne = m_list_inscrits.at(debut + j);
        const double y = (base - PAS * j) * CM;
        for (int k = 0; k < int(std::size(COLONNES)); ++k) {
            const Colonne &c = COLONNES[k];
            pdf.setFillColor(c.champ == champ_adherent::rang ? QStringLiteral("black")
                             : j % 2 == 0                    ? QStringLiteral("blue")
                                                             : QStringLiteral("darkred"));
            const QString texte = c.champ < 0 ? ligne.valeur(champ_adherent::nom) + QStringLiteral("  /  ") +
                                                    ligne.valeur(champ_adherent::prenom)
                                              : ligne.valeur(c.champ);
            // Between the column's rules, less a margin on each side.
            const double largeur = c.gauche > 0 ? REGLES[k + 1] - MARGE_COLONNE - c.gauche
                                                : 2 * std::min(c.centre - REGLES[k], REGLES[k + 1] - c.centre)
                                                      - 2 * MARGE_COLONNE;
            const TexteAjuste ajuste = dans_la_colonne(pdf, texte, largeur * CM);
            pdf.setFont(HELVETICA, ajuste.taille);
            if (c.gauche > 0)
                pdf.drawString(c.gauche * CM, y, ajuste.texte);
            else
                pdf.drawCentredString(c.centre * CM, y, ajuste.texte);
        }
    }
    pdf.setFillColor(QStringLiteral("black"));
    pdf.setFont(HELVETICA, 12);
    pdf.drawCentredString(14.8 * CM, 1.0 * CM, QStringLiteral("%1 / %2").arg(page).arg(nb_pages));
}

void PDF_banque::commandement() const
{
    QDir().mkpath(m_paths.pdf());
    const int nb_pages = nombre_de_pages(int(m_list_inscrits.size()));
    {
        PagePdf pdf(chemin(), QPageLayout::Landscape);
        for (int page = 1; page <= nb_pages; ++page) {
            construction_banque_locale_PDF(pdf, page, nb_pages);
            pdf.showPage();
        }
        pdf.save();
    }
    if (!Ouvreur::ouvre(chemin()))
        throw CarreauError(QStringLiteral("La liste de la banque a été écrite dans %1, mais n'a pas pu être ouverte.")
                               .arg(chemin()));
}
