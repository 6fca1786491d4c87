#include "registrations/lecteur_qr.h"

#include "banks/caracteres_banque.h"
#include "banks/forme_licence.h"
#include "formation/joueurs_melee.h"

namespace lecteur_qr {

namespace {

const QString FEMININ_MASCULIN = QStringLiteral("FÉMININ / MASCULIN");

// A bank line as the reader takes it: without its rank, at least up to the year.
QStringList ligne_scannee(const lineAdherent &ligne)
{
    QStringList l = ligne.valeurs().mid(1);
    while (l.size() <= champ::Reprise)
        l.append(QString());
    return l;
}

// The name shown for a member card: its key, marked "*" for a woman under
// "FÉMININ / MASCULIN".
QString nom_affiche_carte(const QString &code, const QStringList &ligne, const QString &equilibrage)
{
    if (equilibrage == FEMININ_MASCULIN && ligne.at(champ::Sexe) == QStringLiteral("F"))
        return QStringLiteral("*") + code;
    return code;
}

} // namespace

Scan analyse(const QString &texte, RechercheJoueur &recherche, const QString &equilibrage)
{
    Scan scan;
    QString code = texte;
    code.remove(QLatin1Char('\n'));
    code.remove(QLatin1Char('\r'));
    scan.code = code.trimmed();
    if (scan.code.isEmpty())
        return scan;
    // A code holding what no bank name holds was not made for one; a name in
    // another Unicode form is looked up in the bank's.
    bool retires = false;
    if (code.size() <= LONGUEUR_MAX)
        code = texte_pour_banque(code, &retires);
    const QString net = code.trimmed();
    if (scan.code.size() > LONGUEUR_MAX || retires) {
        scan.etat = Scan::Illisible;
        return scan;
    }
    scan.code = net;
    // A code that begins with a digit is a licence, read as every entry
    // reads one (other digits, blanks, dots or dashes between the digits, no
    // leading zero), or refused unlooked-up when it is none.
    const LectureLicence lue = lecture_licence(net);
    scan.licence_federale = lue.etat != LectureLicence::Nom;
    if (lue.etat == LectureLicence::Refusee) {
        scan.etat = Scan::LicenceIllisible;
        return scan;
    }
    if (scan.licence_federale)
        scan.code = lue.licence;
    std::optional<lineAdherent> ligne;
    try {
        if (scan.licence_federale) {
            ligne = recherche.par_licence(scan.code);
        } else {
            // A card holds the name and first name exactly as the bank stores
            // them, blanks included: looked up as read first, then trimmed;
            // a reader may change the letters' case, which is not compared.
            QString cle;
            ligne = recherche.par_nom_prenom_sans_casse(code, &cle);
            if (!ligne && net != code)
                ligne = recherche.par_nom_prenom_sans_casse(net, &cle);
            // A card printed before an earlier version wrote the name in
            // longer capitals (GROß became GROSS) reads as that name.
            if (const QString long_capitales = net.toUpper(); !ligne && long_capitales.size() != net.size())
                ligne = recherche.par_nom_prenom_sans_casse(long_capitales, &cle);
            if (ligne)
                scan.code = cle;
        }
    } catch (const std::exception &e) {
        qWarning("Lecteur : %s", e.what());
    }
    if (!ligne) {
        scan.etat = Scan::Inconnu;
        return scan;
    }
    scan.etat = Scan::Trouve;
    scan.ligne = ligne_scannee(*ligne);
    if (scan.licence_federale) {
        scan.nom_affiche = scan.ligne.at(champ::nom) + QLatin1Char(' ') + scan.ligne.at(champ::prenom);
        return scan;
    }
    scan.nom_affiche = nom_affiche_carte(scan.code, scan.ligne, equilibrage);
    // The lookup keeps one player per name: namesakes are found in the bank.
    try {
        const QList<lineAdherent> memes = recherche.homonymes_locaux(scan.code);
        if (memes.size() > 1)
            for (const lineAdherent &l : memes)
                scan.homonymes.append(ligne_scannee(l));
    } catch (const std::exception &e) {
        qWarning("Lecteur : %s", e.what());
    }
    return scan;
}

void choisit_homonyme(Scan &scan, int k, const QString &equilibrage)
{
    if (k < 0 || k >= scan.homonymes.size())
        return;
    scan.ligne = scan.homonymes.at(k);
    scan.homonymes.clear();
    scan.nom_affiche = nom_affiche_carte(scan.code, scan.ligne, equilibrage);
}

QString description_homonyme(const QStringList &ligne)
{
    const auto ou = [](const QString &v) { return v.trimmed().isEmpty() ? QStringLiteral("?") : v.trimmed(); };
    return QStringLiteral("%1 %2   né(e) le %3   licence %4   %5")
        .arg(ligne.value(champ::nom).trimmed(), ligne.value(champ::prenom).trimmed(), ou(ligne.value(champ::Naissance)),
             ou(ligne.value(champ::Licence)), ou(ligne.value(champ::Nom_Club)));
}

QString code_montre(const QString &code)
{
    QString t = code.left(25);
    for (QChar &c : t)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u' ';
    return t;
}

QString message_refus(Scan::Etat etat)
{
    if (etat == Scan::LicenceIllisible)
        return QStringLiteral("Licence illisible");
    return etat == Scan::Illisible ? QStringLiteral("Code illisible") : QStringLiteral("Code inconnu");
}

bool annee_acceptee(const QString &annee, int annee_courante)
{
    bool ok = false;
    const int a = annee.trimmed().toInt(&ok);
    return ok && a >= annee_courante;
}

QString couleur(const Scan &scan, const ConfigInscriptions &config)
{
    if (config.melee() && config.equilibrage == FEMININ_MASCULIN && scan.ligne.value(champ::Sexe) == QStringLiteral("F"))
        return couleur_joueur::FEMME;
    return couleur_joueur::NEUTRE;
}

SourceNom source(const Scan &scan, const ConfigInscriptions &config)
{
    SourceNom s;
    s.type = SourceNom::Lecteur;
    s.record = scan.ligne;
    s.fg = couleur(scan, config);
    s.licence = scan.ligne.value(champ::Licence);
    s.licence_federale = scan.licence_federale;
    return s;
}

} // namespace lecteur_qr
