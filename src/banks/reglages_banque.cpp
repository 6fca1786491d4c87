/*
 * Reads and writes the bank's small settings, each a single value kept in its own text file in the
 * folder dossier_banquesCR gives. lecture returns the file's last line, or nothing when the file
 * is absent. Each reader falls back to a default when the file is missing or its value is not
 * accepted, and every write goes through ecriture_atomique.
 */
#include "banks/reglages_banque.h"

#include "banks/ecriture_atomique.h"
#include "banks/fichiers_banque.h"
#include "common/ValueFile.h"

#include <QDate>

namespace {
const QString DIM = QStringLiteral("dim_lettre_banque.txt");
const QString LICENCE = QStringLiteral("licence_active.txt");
const QString ANNEE = QStringLiteral("annee_licence_courante.txt");
const QString MODELE = QStringLiteral("modele_feuille_licence.txt");
const QString LOCALE = QStringLiteral("locale");
const QString MODELE_DEFAUT = QStringLiteral("A5_1");
constexpr int DIM_DEFAUT = 12;
} // namespace

ReglagesBanque::ReglagesBanque(const Paths &paths) : m_dossier(dossier_banquesCR(paths)) {}

QString ReglagesBanque::chemin(const QString &fichier) const { return cheminJoint(m_dossier, fichier); }

std::optional<QString> ReglagesBanque::lecture(const QString &fichier) const
{
    bool existe = false;
    const QByteArray contenu = ValueFile::readAll(chemin(fichier), &existe);
    if (!existe)
        return std::nullopt;
    // "A5_2\n" splits into "A5_2" and "". The empty tail is dropped, so the value is "A5_2". An
    // empty file, or one holding only "\n", reads as an empty value, not as absent.
    QStringList lignes = QString::fromUtf8(contenu).split(QLatin1Char('\n'));
    if (lignes.size() > 1 && lignes.last().isEmpty())
        lignes.removeLast(); // the line end of a last line
    QString derniere = lignes.last();
    // Removes a Windows line end, so a file saved with CR LF reads the same.
    if (derniere.endsWith(QLatin1Char('\r')))
        derniere.chop(1);
    return derniere;
}

void ReglagesBanque::ecriture(const QString &fichier, const QString &valeur) const
{
    ecriture_atomique(chemin(fichier), valeur.toUtf8());
}

int ReglagesBanque::lecture_dim_lettre_banque() const
{
    const auto valeur = lecture(DIM);
    if (!valeur)
        return DIM_DEFAUT;
    bool ok = false;
    const int dim = valeur->trimmed().toInt(&ok);
    // A value that is not a positive integer, such as "0" or "abc", falls back to 12.
    return ok && dim > 0 ? dim : DIM_DEFAUT;
}

void ReglagesBanque::enregistre_dim_lettre_banque(int dim_lettre) const { ecriture(DIM, QString::number(dim_lettre)); }

int ReglagesBanque::dim_lettre_a_l_ouverture(int largeur_ecran) const
{
    // Below a width of 1536 the bank always opens at size 10, whatever is stored.
    return largeur_ecran >= 1536 ? lecture_dim_lettre_banque() : 10;
}

QString ReglagesBanque::lecture_nom_banque_active() const { return LOCALE; }

// Only the exact text "oui" turns the licence on. A missing file or any other value, "Oui" or "oui
// " included, reads as off.
bool ReglagesBanque::lecture_licence_active() const { return lecture(LICENCE) == QStringLiteral("oui"); }

void ReglagesBanque::enregistre_licence_active(bool active) const
{
    ecriture(LICENCE, active ? QStringLiteral("oui") : QStringLiteral("non"));
}

QString ReglagesBanque::lecture_annee_licence_courante() const
{
    // Only a missing file falls back to the current year; an empty file gives an empty year.
    if (const auto valeur = lecture(ANNEE))
        return *valeur;
    return QString::number(QDate::currentDate().year());
}

void ReglagesBanque::enregistre_annee_reprise(const QString &an) const { ecriture(ANNEE, an); }

QString ReglagesBanque::lecture_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2() const
{
    const auto valeur = lecture(MODELE);
    // A stored model that is not in the accepted list reads as A5_1.
    return valeur && modeles_feuille_licence().contains(*valeur) ? *valeur : MODELE_DEFAUT;
}

void ReglagesBanque::enregistre_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2(const QString &modele) const
{
    ecriture(MODELE, modele);
}

const QStringList &ReglagesBanque::modeles_feuille_licence()
{
    static const QStringList modeles{"A4_1", "A4_2", "A5_1", "A5_2", "A5_22"};
    return modeles;
}
