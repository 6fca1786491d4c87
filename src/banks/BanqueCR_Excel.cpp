#include "banks/BanqueCR_Excel.h"

#include "banks/classeur_xlsx.h"
#include "banks/ecriture_atomique.h"
#include "common/Erreur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <cmath>

namespace {

constexpr lxw_color_t ROUGE = 0xFF0000;
constexpr lxw_color_t NOIR = 0x000000;

// Columns B, C and G keep the general alignment.
bool alignement_general(int colonne)
{
    return colonne == champ_adherent::nom || colonne == champ_adherent::prenom || colonne == champ_adherent::Nom_Club;
}

lxw_format *format(lxw_workbook *classeur, lxw_color_t couleur, bool centre)
{
    lxw_format *f = workbook_add_format(classeur);
    format_set_font_size(f, 12);
    format_set_font_color(f, couleur);
    format_set_font_extend(f);
    if (centre) {
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    }
    return f;
}

// The text without the control characters XML 1.0 cannot hold (tab and line
// breaks stay).
QString texte_ecrivable(const QString &texte, int ligne, int colonne)
{
    QString propre;
    propre.reserve(texte.size());
    for (const QChar c : texte)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                propre.append(c);
    if (propre.size() != texte.size())
        qWarning("Classeur : caractères de contrôle retirés de la ligne %d, colonne %d", ligne + 1, colonne + 1);
    return propre;
}

void verifie(lxw_error erreur, const QString &quoi)
{
    if (erreur != LXW_NO_ERROR)
        throw CarreauError(QStringLiteral("Le classeur n'a pas pu être écrit (%1 : %2).")
                               .arg(quoi, QString::fromUtf8(lxw_strerror(erreur))));
}

} // namespace

const QStringList &BanqueCR_Excel::TITRES()
{
    static const QStringList titres{
        QStringLiteral("Rang"),    QStringLiteral("Nom"),     QStringLiteral("Prénom"),   QStringLiteral("Naissance"),
        QStringLiteral("Sexe"),    QStringLiteral("TouP"),    QStringLiteral("Nom_Club"), QStringLiteral("Licence"),
        QStringLiteral("CD"),      QStringLiteral("N°_club"), QStringLiteral("Reprise"),  QStringLiteral("ILi"),
        QStringLiteral("r13"),     QStringLiteral("r14"),     QStringLiteral("r15"),      QStringLiteral("r16"),
        QStringLiteral("r17"),     QStringLiteral("r18"),     QStringLiteral("r19"),      QStringLiteral("r20"),
        QStringLiteral("bg_case"), QStringLiteral("fg_reprise"), QStringLiteral("LicenceCR")};
    return titres;
}

const QList<int> &BanqueCR_Excel::LGS()
{
    static const QList<int> largeurs{7, 35, 35, 12, 4, 4, 50, 12, 6, 8, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8, 8, 18};
    return largeurs;
}

BanqueCR_Excel::BanqueCR_Excel(const QString &banque, const banque_adherents &liste, const Paths &paths)
    : m_banque(banque), m_liste(liste), m_paths(paths)
{
}

QString BanqueCR_Excel::chemin() const { return cheminJoint(m_paths.excel(), m_banque + QStringLiteral(".xlsx")); }

QString BanqueCR_Excel::commandement()
{
    ecriture();
    return QStringLiteral("OK EXCEL");
}

void BanqueCR_Excel::ecriture()
{
    QTemporaryDir dossier;
    if (!dossier.isValid())
        throw CarreauError(QStringLiteral("Le classeur n'a pas pu être écrit : pas de dossier temporaire."));
    const QString provisoire = dossier.filePath(QStringLiteral("classeur.xlsx"));
    lxw_workbook *classeur = workbook_new(QFile::encodeName(provisoire).constData());
    if (!classeur)
        throw CarreauError(QStringLiteral("Le classeur n'a pas pu être créé."));
    lxw_worksheet *feuille = workbook_add_worksheet(classeur, nullptr);
    lxw_format *titre = format(classeur, ROUGE, true);
    lxw_format *centre = format(classeur, NOIR, true);
    lxw_format *general = format(classeur, NOIR, false);
    try {
        for (int c = 0; c < champ_adherent::NB; ++c) {
            verifie(worksheet_set_column(feuille, lxw_col_t(c), lxw_col_t(c), LGS().at(c), nullptr), TITRES().at(c));
            verifie(worksheet_write_string(feuille, 0, lxw_col_t(c), TITRES().at(c).toUtf8().constData(), titre),
                    TITRES().at(c));
        }
        for (int n = 0; n < m_liste.size(); ++n) {
            const lineAdherent &ligne = m_liste.at(n);
            for (int c = 0; c < champ_adherent::NB; ++c) {
                lxw_format *f = alignement_general(c) ? general : centre;
                const auto r = lxw_row_t(n + 1);
                if (ligne.estEntier(c) && ligne.entier(c)) {
                    verifie(worksheet_write_number(feuille, r, lxw_col_t(c), double(*ligne.entier(c)), f),
                            QStringLiteral("ligne %1").arg(n + 2));
                } else {
                    const QByteArray texte = texte_ecrivable(ligne.valeur(c), n + 1, c).toUtf8();
                    verifie(worksheet_write_string(feuille, r, lxw_col_t(c), texte.constData(), f),
                            QStringLiteral("ligne %1").arg(n + 2));
                }
            }
        }
    } catch (...) {
        workbook_close(classeur);
        throw;
    }
    verifie(workbook_close(classeur), QStringLiteral("fermeture"));
    QFile fichier(provisoire);
    if (!fichier.open(QIODevice::ReadOnly))
        throw CarreauError(QStringLiteral("Le classeur écrit n'a pas pu être relu."));
    ecriture_atomique(chemin(), fichier.readAll());
}

std::optional<banque_adherents> BanqueCR_Excel::lecture_fichier_excel() const
{
    if (!QFile::exists(chemin()))
        return std::nullopt;
    const classeur_xlsx::Feuille feuille = classeur_xlsx::lecture_premiere_feuille(chemin());
    // The columns must be the bank's: a sheet of other columns would fill
    // the bank with shifted fields.
    const QList<classeur_xlsx::Cellule> premiere = feuille.value(0);
    for (int c = 0; c < champ_adherent::NB; ++c) {
        const QString lu = c < premiere.size() ? premiere.at(c).texte.trimmed() : QString();
        if (lu.compare(TITRES().at(c), Qt::CaseInsensitive) != 0)
            throw CarreauError(QStringLiteral("Le classeur %1 n'a pas les colonnes de la banque : la colonne %2 "
                                              "s'intitule « %3 » au lieu de « %4 ».")
                                   .arg(QFileInfo(chemin()).fileName())
                                   .arg(c + 1)
                                   .arg(lu.left(30), TITRES().at(c)));
    }
    banque_adherents lignes;
    lignes.reserve(feuille.size() - 1);
    for (qsizetype r = 1; r < feuille.size(); ++r) {
        const QList<classeur_xlsx::Cellule> &cellules = feuille.at(r);
        lineAdherent ligne(int(std::max<qsizetype>(cellules.size(), champ_adherent::NB)));
        for (int c = 0; c < cellules.size(); ++c) {
            const classeur_xlsx::Cellule &cel = cellules.at(c);
            if (cel.type == classeur_xlsx::Cellule::Texte) {
                ligne.met(c, cel.texte);
            } else if (cel.type == classeur_xlsx::Cellule::Nombre) {
                const double d = cel.nombre;
                if (c < 64 && std::floor(d) == d && std::abs(d) < 9e15)
                    ligne.metEntier(c, qint64(d));
                else
                    ligne.met(c, QString::number(d, 'g', 15));
            }
        }
        lignes.append(ligne);
    }
    return lignes;
}

namespace classeur_banque {

QString sauvegarde_sur_excel(const banque_adherents &banque, const Paths &paths)
{
    return BanqueCR_Excel(BANQUE_LOCALE, banque, paths).commandement();
}

std::optional<banque_adherents> recupere_fichier_EXCEL(const Paths &paths)
{
    const BanqueCR_Excel classeur(BANQUE_LOCALE, {}, paths);
    std::optional<banque_adherents> lignes = classeur.lecture_fichier_excel();
    if (lignes && lignes->isEmpty())
        throw CarreauError(QStringLiteral("Le classeur %1 ne contient aucun joueur : la banque n'est pas changée.")
                               .arg(QFileInfo(classeur.chemin()).fileName()));
    return lignes;
}

} // namespace classeur_banque
