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

// The player of a member card: its name and first name looked up as read
// (a first name may end with a blank), then trimmed, the letters' case not
// compared (a reader may change it); then in capitals one character for one,
// as a start writes a name an earlier version left in small letters ("kayıs"
// became "KAYIS", its ı an I); then in the longer capitals of an earlier
// version (GROß became GROSS); then the one name of the same base letters
// (the line of a player rewritten by an import as "EMILE" for "ÉMILE").
// `cle` receives the key as the lookup holds it.
std::optional<lineAdherent> joueur_de_la_carte(RechercheJoueur &recherche, const QString &code, const QString &net,
                                               QString &cle)
{
    std::optional<lineAdherent> ligne = recherche.par_nom_prenom_sans_casse(code, &cle);
    for (const QString &autre : {net, capitales(net), net.toUpper()})
        if (!ligne)
            ligne = recherche.par_nom_prenom_sans_casse(autre, &cle);
    if (!ligne)
        ligne = recherche.par_nom_prenom_sur_la_base(net, &cle);
    return ligne;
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
    // A card carries its player's name as the bank holds it, and a name may
    // begin with a digit ("2CV CLUB", "0 8000001"): the bank's names come
    // first, so that every card reads as its own player. Only a code that
    // names nobody is read as a licence, as every entry reads one (other
    // digits, blanks, dots or dashes between the digits, no leading zero), or
    // refused unlooked-up when it is none.
    std::optional<lineAdherent> ligne;
    try {
        QString cle;
        ligne = joueur_de_la_carte(recherche, code, net, cle);
        if (ligne)
            scan.code = cle;
    } catch (const std::exception &e) {
        qWarning("Lecteur : %s", e.what());
    }
    const LectureLicence lue = lecture_licence(net);
    if (!ligne && lue.etat == LectureLicence::Refusee) {
        scan.etat = Scan::LicenceIllisible;
        return scan;
    }
    if (!ligne && lue.etat == LectureLicence::Licence) {
        scan.licence_federale = true;
        scan.code = lue.licence;
        try {
            ligne = recherche.par_licence(scan.code);
        } catch (const std::exception &e) {
            qWarning("Lecteur : %s", e.what());
        }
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
