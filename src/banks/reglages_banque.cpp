#include "banks/reglages_banque.h"

#include "banks/ecriture_atomique.h"
#include "banks/fichiers_banque.h"
#include "common/ValueFile.h"

#include <QDate>

namespace {
const QString DIM = QStringLiteral("dim_lettre_banque.txt");
const QString BANQUE = QStringLiteral("banque_active.txt");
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
    QStringList lignes = QString::fromUtf8(contenu).split(QLatin1Char('\n'));
    if (lignes.size() > 1 && lignes.last().isEmpty())
        lignes.removeLast(); // the line end of a last line
    QString derniere = lignes.last();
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
    if (!valeur) {
        enregistre_dim_lettre_banque(DIM_DEFAUT);
        return DIM_DEFAUT;
    }
    bool ok = false;
    const int dim = valeur->trimmed().toInt(&ok);
    return ok && dim > 0 ? dim : DIM_DEFAUT;
}

void ReglagesBanque::enregistre_dim_lettre_banque(int dim_lettre) const { ecriture(DIM, QString::number(dim_lettre)); }

int ReglagesBanque::dim_lettre_a_l_ouverture(int largeur_ecran) const
{
    const int dim = lecture_dim_lettre_banque();
    if (largeur_ecran >= 1536)
        return dim;
    // Written only when it changes: an opening that changes nothing writes
    // nothing.
    if (dim != 10)
        enregistre_dim_lettre_banque(10);
    return 10;
}

QString ReglagesBanque::lecture_nom_banque_active() const
{
    if (lecture(BANQUE) != LOCALE)
        enregistre_nom_banque_active();
    return LOCALE;
}

void ReglagesBanque::enregistre_nom_banque_active() const { ecriture(BANQUE, LOCALE); }

bool ReglagesBanque::lecture_licence_active() const
{
    const auto valeur = lecture(LICENCE);
    if (!valeur)
        enregistre_licence_active(false);
    return valeur == QStringLiteral("oui");
}

void ReglagesBanque::enregistre_licence_active(bool active) const
{
    ecriture(LICENCE, active ? QStringLiteral("oui") : QStringLiteral("non"));
}

QString ReglagesBanque::lecture_annee_licence_courante() const
{
    if (const auto valeur = lecture(ANNEE))
        return *valeur;
    const QString an = QString::number(QDate::currentDate().year());
    enregistre_annee_reprise(an);
    return an;
}

void ReglagesBanque::enregistre_annee_reprise(const QString &an) const { ecriture(ANNEE, an); }

QString ReglagesBanque::lecture_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2() const
{
    const auto valeur = lecture(MODELE);
    if (!valeur || valeur->isEmpty()) {
        enregistre_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2(MODELE_DEFAUT);
        return MODELE_DEFAUT;
    }
    return modeles_feuille_licence().contains(*valeur) ? *valeur : MODELE_DEFAUT;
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
