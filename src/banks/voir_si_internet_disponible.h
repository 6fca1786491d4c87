#pragma once

#include "common/Paths.h"

#include <QString>
#include <QUrl>
#include <functional>

// The connectivity probe that the federation import passes before it opens.

// The address it opens: the setting "import/adresse_sonde_connexion" of
// carreau.ini under the data root, written with this default when missing.
inline const QString ADRESSE_SONDE_PAR_DEFAUT = QStringLiteral("https://www.google.com");
QString chemin_carreau_ini(const Paths &paths = Paths::current());
QUrl adresse_sonde_connexion(const Paths &paths = Paths::current());

// True when the address answers (any HTTP answer) within `timeout` seconds;
// false on any failure, whose text goes to the console. Waits in a local
// event loop that leaves user input aside.
bool voir_si_internet_disponible(const QUrl &url, int timeout = 3);

// The probe as the import dialog calls it; tests give one that answers.
using SondeConnexion = std::function<bool()>;
// voir_si_internet_disponible on the address of the setting, 3 seconds.
SondeConnexion sonde_connexion(const Paths &paths = Paths::current());
