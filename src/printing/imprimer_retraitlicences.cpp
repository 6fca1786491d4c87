/*
 * Builds the licence hand-back list in three stages. entrees turns registration lines into sorted
 * name/team pairs; mise_en_forme_espace adds an initial row before each letter's names and a blank
 * row between letters; mise_en_forme_pour_colonne cuts the rows into fixed-height columns, three
 * to a page. Init_imprimante keeps those pages with the title, the logo and a date formatted once
 * in the clamped language. commandement prints each page as a job of its own, and dessine lays out
 * one page in points.
 */
#include "printing/imprimer_retraitlicences.h"

#include <algorithm>
#include <cmath>

namespace imprimer_retraitlicences {

namespace {

// A registration whose number is this text is struck out, and its names are left off the list.
const QString BARRE = QStringLiteral("=====");
// Rows are 12 points apart: page 1 starts at y 190, so 48 rows end at 766; later pages start at
// 120, so 53 rows end at 756, both above the footer at 806.
constexpr int LIGNES_PAGE1 = 48;
constexpr int LIGNES_PAGES = 53;
constexpr int COLONNES_PAR_PAGE = 3;
// Three groups take 3 × 175 + 2 × 15 = 555 of these 576 points.
constexpr double LARGEUR_PAGE = 576;
constexpr double LARGEUR_NOM = 155;
constexpr double LARGEUR_GROUPE = 175;
constexpr double ECART_GROUPES = 15;

struct Textes
{
    const char *titre;
    const char *entete;
    const char *pied;
    // Left edge of the title in points; it differs by language.
    int x_titre;
    const char *mois[12];
};

// The printout's texts in each language.
const Textes TEXTES[5] = {
    {"Concours n°%1", "     Appartenance Nom / Inscription     ", "RUVOR UZ l'organiseur de concours de boules", 240,
     {"Janvier", "Fevrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Septembre", "Octobre", "Novembre",
      "Decembre"}},
    {"Contest %1", "     Membership  Name / Inscription     ", "CARREAU contest organizer balls", 248,
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
      "December"}},
    {"Steun %1", "Afhankelijkheid Naam / registratienummer", "CARREAU wedstrijd organisator ballen", 256,
     {"Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli", "Augustus", "September", "Oktober", "November",
      "December"}},
    {"Concurso %1", "   Pertenencia   Nombre / Inscripcion   ", "CARREAU concurso de bailes organizador", 240,
     {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre",
      "Diciembre"}},
    {"Campeonato %1", "      Nome dependencia / Inscricao      ", "CARREAU O ORGANIZADOR DA COMPETICAO DE BOLAS", 240,
     {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro", "Novembro",
      "Dezembro"}},
};

const Textes &textes(int ilang)
{
    // Any language index outside 0 to 4 falls back to the nearest end, so the table is never read
    // out of bounds.
    return TEXTES[std::clamp(ilang, 0, 4)];
}

LigneImprimee blanche()
{
    return {QString(), QString()};
}

bool est_blanche(const LigneImprimee &l)
{
    return l.value(0).isEmpty() && l.value(1).isEmpty();
}

bool est_lettre(const LigneImprimee &l)
{
    // A letter row holds one character and no number; it is drawn in bold.
    return l.value(0).size() == 1 && l.value(1).isEmpty();
}

} // namespace

QList<Entree> entrees(const QList<QStringList> &inscriptions)
{
    QList<Entree> liste;
    for (const QStringList &ligne : inscriptions) {
        const QString rang = ligne.value(0).trimmed().toUpper();
        // The raw and the trimmed upper-case number are both compared, so a padded or lower-case
        // bar also strikes the line.
        if (ligne.value(0) == BARRE || rang == BARRE)
            continue;
        // Names sit in columns 1 to 4; empty columns add no entry.
        for (int j = 1; j <= 4; ++j) {
            const QString nom = ligne.value(j).trimmed().toUpper();
            if (!nom.isEmpty())
                liste.append({nom, rang});
        }
    }
    // QStringList compares as text, name first, then number: the same name with teams 10 and 9
    // gives 10 before 9.
    std::sort(liste.begin(), liste.end());
    return liste;
}

QList<LigneImprimee> mise_en_forme_espace(const QList<Entree> &entrees)
{
    QList<LigneImprimee> lignes;
    QString initiale;
    // The input must be sorted; otherwise one initial can open several groups. ANNE, BRUNO gives
    // A, ANNE, blank, B, BRUNO, with no blank after the last group.
    for (const Entree &e : entrees) {
        const QString lettre = e.value(0).left(1);
        if (lignes.isEmpty() || lettre != initiale) {
            if (!lignes.isEmpty())
                lignes.append(blanche());
            lignes.append({lettre, QString()});
            initiale = lettre;
        }
        lignes.append({e.value(0), e.value(1)});
    }
    return lignes;
}

QList<Page> mise_en_forme_pour_colonne(const QList<LigneImprimee> &lignes)
{
    QList<Colonne> colonnes;
    qsizetype i = 0;
    // The height depends on the columns already built: the first three, which make page 1, hold 48
    // rows and every later column 53.
    auto hauteur = [&colonnes] { return colonnes.size() < COLONNES_PAR_PAGE ? LIGNES_PAGE1 : LIGNES_PAGES; };
    // Full columns are cut while enough rows remain. With 100 rows and no blank at row 0 or 48,
    // the columns are rows 0–47 and 48–95, and the last 4 rows are padded to 48.
    while (lignes.size() - i >= hauteur()) {
        // Only one leading blank is dropped; the column then takes the next rows and is padded if
        // fewer are left.
        if (est_blanche(lignes[i]))
            ++i;
        Colonne c = lignes.mid(i, hauteur());
        i += c.size();
        while (c.size() < hauteur())
            c.append(blanche());
        colonnes.append(c);
    }
    // The remainder, which may be empty, is still made into a padded column, so an empty list
    // gives one page of 48 blank rows.
    Colonne derniere = lignes.mid(i);
    while (derniere.size() < hauteur())
        derniere.append(blanche());
    colonnes.append(derniere);

    QList<Page> pages;
    // The last page may hold fewer than three columns; dessine centres whatever count it gets.
    for (qsizetype k = 0; k < colonnes.size(); k += COLONNES_PAR_PAGE)
        pages.append(colonnes.mid(k, COLONNES_PAR_PAGE));
    return pages;
}

QString calcul_date(const QDate &date, int ilang)
{
    // The day has no leading zero, the month index is 1-based, hence the - 1, and the year is
    // padded to four digits.
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(QString::fromUtf8(textes(ilang).mois[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

Init_imprimante::Init_imprimante(QList<LigneImprimee> listT, QString titreconcours, QString logo, int ilang, QDate date)
    : m_pages(mise_en_forme_pour_colonne(listT)), m_titre(std::move(titreconcours)), m_logo(std::move(logo)),
      m_lang(std::clamp(ilang, 0, 4)), m_date(calcul_date(date, m_lang))
{
}

OptionsDocument Init_imprimante::options() const
{
    OptionsDocument o;
    o.orientation = 1;
    o.epaisseur_trait = 5;
    o.gras_par_defaut = false;
    o.texte_au_point_entier = false;
    return o;
}

void Init_imprimante::commandement(const FabriqueDocument &fabrique) const
{
    for (int p = 0; p < m_pages.size(); ++p)
        imprime_document(fabrique, options(), QStringLiteral("Magenta"), [&](DocumentImprimante &doc) { dessine(doc, p); });
}

void Init_imprimante::dessine(DocumentImprimante &doc, int p) const
{
    const Textes &t = textes(m_lang);
    const QString arial = QStringLiteral("arial");
    doc.setfont(arial, 8);
    // The page counter is drawn at the top right of every page.
    doc.text({535, 0}, LARGEUR_PAGE - 535, QStringLiteral("page %1 / %2").arg(p + 1).arg(m_pages.size()));
    // Only page 1 carries the logo, date, title and header, which is why its columns start lower.
    if (p == 0) {
        doc.setfont(arial, 20);
        doc.text({10, 5}, LARGEUR_PAGE - 20, m_logo);
        doc.setfont(arial, 12, true);
        doc.text({12, 55}, LARGEUR_PAGE - 24, m_date);
        doc.setfont(arial, 14);
        doc.text({double(t.x_titre), 100}, LARGEUR_PAGE - t.x_titre, QString::fromUtf8(t.titre).arg(m_titre));
        doc.setfont(arial, 14, true);
        doc.text({160, 140}, LARGEUR_PAGE - 160, QString::fromUtf8(t.entete));
    }
    const Page &page = m_pages[p];
    const auto groupes = double(page.size());
    // Centres the groups: three give (576 − 555) / 2 = 10.5, which is truncated to 10 below; one
    // gives (576 − 175) / 2 = 200.5.
    const double gauche = (LARGEUR_PAGE - groupes * LARGEUR_GROUPE - (groupes - 1) * ECART_GROUPES) / 2;
    const double haut = p == 0 ? 190 : 120;
    for (int g = 0; g < page.size(); ++g) {
        const double x = gauche + g * (LARGEUR_GROUPE + ECART_GROUPES);
        for (int r = 0; r < page[g].size(); ++r) {
            const LigneImprimee &l = page[g][r];
            // A blank row draws nothing, but it keeps its slot, because y comes from the row
            // index.
            if (est_blanche(l))
                continue;
            doc.setfont(arial, 10, est_lettre(l));
            const double y = haut + 12 * r;
            // The name gets the first 155 points, less 2 as a gap; the number gets the remaining
            // 20.
            doc.text({std::trunc(x), y}, LARGEUR_NOM - 2, l.value(0));
            doc.text({std::trunc(x + LARGEUR_NOM), y}, LARGEUR_GROUPE - LARGEUR_NOM, l.value(1));
        }
    }
    doc.setfont(arial, 8);
    doc.text({10, 806}, LARGEUR_PAGE - 20, QString::fromUtf8(t.pied));
}

void imprime_remise_licences(const FabriqueDocument &fabrique, QList<Entree> listNomsIns, const QString &titreconcours,
                             const QString &logo, int ilang)
{
    // The entries are sorted here because mise_en_forme_espace needs each initial's names next to
    // each other.
    std::sort(listNomsIns.begin(), listNomsIns.end());
    Init_imprimante(mise_en_forme_espace(listNomsIns), titreconcours, logo, ilang).commandement(fabrique);
}

} // namespace imprimer_retraitlicences
