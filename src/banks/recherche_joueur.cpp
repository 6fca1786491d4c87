#include "banks/recherche_joueur.h"

RechercheJoueur::RechercheJoueur(const Paths &paths)
    : m_licences{chemin_dicoLicence_lineGC(paths), {}, {}},
      m_noms{chemin_dico_nom_prenom__lineIns_bk_locale(paths), {}, {}}
{
}

bool RechercheJoueur::licences_disponibles() const { return QFileInfo(m_licences.chemin).isFile(); }

const dico_adherents &RechercheJoueur::charge(Table &table)
{
    const SignatureFichier signature = SignatureFichier::de(table.chemin);
    if (!(signature == table.signature)) {
        table.dico = lecture_dico_adherents(table.chemin);
        table.signature = signature;
    }
    return table.dico;
}

std::optional<lineAdherent> RechercheJoueur::par_licence(const QString &licence)
{
    const dico_adherents &dico = charge(m_licences);
    const auto it = dico.constFind(licence.trimmed().toUpper());
    return it == dico.cend() ? std::nullopt : std::optional<lineAdherent>(*it);
}

std::optional<lineAdherent> RechercheJoueur::par_nom_prenom(const QString &nomPrenom)
{
    const dico_adherents &dico = charge(m_noms);
    const auto it = dico.constFind(nomPrenom);
    return it == dico.cend() ? std::nullopt : std::optional<lineAdherent>(*it);
}

std::optional<lineAdherent> RechercheJoueur::par_code(const QString &code)
{
    if (!code.isEmpty() && code.at(0).isDigit())
        return par_licence(code);
    return par_nom_prenom(code);
}
