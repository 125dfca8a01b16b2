#include "platform/atomic_write.h"
#include "state/textes.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <cstdlib>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const MarqueTemporaire = ".tmp-zelmaro-";

ResultatFichier depuisErrno(int e) {
    ResultatFichier r;
    r.erreurSysteme = e;
    switch (e) {
    case ENOENT:
        r.cause = CauseFichier::Introuvable;
        break;
    case ENOTDIR:
        r.cause = CauseFichier::PasUnDossier;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        r.cause = CauseFichier::AccesRefuse;
        break;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        r.cause = CauseFichier::DisquePlein;
        break;
    case ENAMETOOLONG:
        r.cause = CauseFichier::NomInvalide;
        break;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        r.cause = CauseFichier::PasUnFichier;
        break;
    default:
        r.cause = CauseFichier::Systeme;
        break;
    }
    return r;
}

ResultatFichier cause(CauseFichier c) {
    ResultatFichier r;
    r.cause = c;
    return r;
}

std::string nomDe(const std::string &chemin) {
    const auto sep = chemin.find_last_of('/');
    return sep == std::string::npos ? chemin : chemin.substr(sep + 1);
}

std::string dossierDe(const std::string &chemin) {
    const auto sep = chemin.find_last_of('/');
    if (sep == std::string::npos) return ".";
    return sep == 0 ? "/" : chemin.substr(0, sep);
}

bool ecritTout(int fd, const uint8_t *p, std::size_t n, int &erreur) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            erreur = errno;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

} // namespace

ResultatFichier lisFichierRegulier(const std::string &chemin, std::size_t tailleMax,
                                   std::vector<uint8_t> &out) {
    if (nomDe(chemin).empty()) return cause(CauseFichier::NomInvalide);
    // Looked at before it is opened: opening some devices has effects of its own.
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) return depuisErrno(errno);
    if (!S_ISREG(st.st_mode)) return cause(CauseFichier::PasUnFichier);
    // Non-blocking, so that a FIFO put there since is not waited on either.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return depuisErrno(errno);
    ResultatFichier r;
    if (::fstat(fd, &st) != 0)
        r = depuisErrno(errno);
    else if (!S_ISREG(st.st_mode))
        r = cause(CauseFichier::PasUnFichier);
    else if (static_cast<unsigned long long>(st.st_size) > tailleMax)
        r = cause(CauseFichier::TropGrand);
    if (!r.ok()) {
        ::close(fd);
        return r;
    }
    out.assign(static_cast<std::size_t>(st.st_size), 0);
    std::size_t lu = 0;
    // One byte more than expected is room to see a file that grew meanwhile.
    out.resize(out.size() + 1);
    for (;;) {
        if (lu == out.size()) break;
        const ssize_t n = ::read(fd, out.data() + lu, out.size() - lu);
        if (n < 0) {
            if (errno == EINTR) continue;
            r = depuisErrno(errno);
            break;
        }
        if (n == 0) break;
        lu += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!r.ok()) return r;
    if (lu > tailleMax) return cause(CauseFichier::TropGrand);
    out.resize(lu);
    return r;
}

namespace {
// A file written whole to its temporary file, waiting in a lot to take its name.
struct EnAttente {
    std::string temp, cible, chemin; // the file renamed over, and the name asked for
};
std::vector<EnAttente> *g_lot = nullptr;
ResultatFichier termineLot(std::vector<EnAttente> &v, std::string &chemin);

// Puts the renamed file's folder entry on disk too; a folder that cannot be
// synced (some file systems) still holds the rename.
void synchroniseDossier(const std::string &dossier) {
    const int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        (void)::fsync(d);
        ::close(d);
    }
}
} // namespace

ResultatFichier ecritAtomique(const std::string &chemin, const void *data, std::size_t n, Lien lien) {
    if (nomDe(chemin).empty() || nomDe(chemin) == "." || nomDe(chemin) == "..")
        return cause(CauseFichier::NomInvalide);
    std::string cible = chemin;
    struct stat st {};
    if (lien == Lien::Suit && ::lstat(chemin.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Written where it leads, so that the link stays what the user made it.
        char *fin = ::realpath(chemin.c_str(), nullptr);
        if (!fin) return cause(CauseFichier::PasUnFichier);
        cible = fin;
        std::free(fin);
    }
    const std::string nom = nomDe(cible);
    mode_t droits = 0644;
    if (::stat(cible.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return cause(CauseFichier::PasUnFichier);
        // The rename would replace it all the same: a read-only file is the user's "no".
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return cause(CauseFichier::LectureSeule);
        droits = st.st_mode & 07777;
        // In a lot (a whole export written again), a file that already holds
        // these bytes stays as it is: nothing to replace, nothing to free.
        if (g_lot && static_cast<unsigned long long>(st.st_size) == n) {
            std::vector<uint8_t> ancien;
            if (lisFichierRegulier(cible, n, ancien).ok() && ancien.size() == n &&
                (n == 0 || std::memcmp(ancien.data(), data, n) == 0))
                return {};
        }
    } else if (errno != ENOENT) {
        return depuisErrno(errno);
    } else if (cible != chemin) {
        return cause(CauseFichier::PasUnFichier);
    }

    static std::atomic<unsigned long> compteur{0};
    const std::string dossier = dossierDe(cible);
    const std::string suffixe =
        MarqueTemporaire + std::to_string(::getpid()) + "-" + std::to_string(compteur++);
    // The name shortened if need be: a name of the longest a file system allows
    // must still leave room for the temporary one beside it.
    const std::size_t place = NAME_MAX > suffixe.size() + 1 ? NAME_MAX - suffixe.size() - 1 : 0;
    const std::string temp =
        (dossier == "/" ? std::string() : dossier) + "/." + nom.substr(0, std::min(nom.size(), place)) + suffixe;
    // O_EXCL: never through a link or over a file someone put under that name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return depuisErrno(errno);
    int erreur = 0;
    bool ok = ecritTout(fd, static_cast<const uint8_t *>(data), n, erreur);
    if (ok && ::fchmod(fd, droits) != 0) erreur = errno, ok = false;
    // In a lot, the flush waits for the others (termine).
    if (ok && !g_lot && ::fsync(fd) != 0) erreur = errno, ok = false;
    if (::close(fd) != 0 && ok) erreur = errno, ok = false;
    if (ok && g_lot) {
        g_lot->push_back({temp, cible, chemin});
        return {};
    }
    if (ok && ::rename(temp.c_str(), cible.c_str()) != 0) erreur = errno, ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return depuisErrno(erreur);
    }
    synchroniseDossier(dossier);
    return {};
}

LotAtomique::LotAtomique() {
    if (!g_lot) g_lot = new std::vector<EnAttente>(), proprietaire_ = true;
}

LotAtomique::~LotAtomique() {
    if (!proprietaire_) return;
    for (const EnAttente &e : *g_lot)
        ::unlink(e.temp.c_str());
    delete g_lot;
    g_lot = nullptr;
}

ResultatFichier LotAtomique::termine(std::string &chemin) {
    if (!proprietaire_) return {};
    // The lot ends here, whatever comes of it: a write after it is on its own.
    std::unique_ptr<std::vector<EnAttente>> lot(g_lot);
    g_lot = nullptr;
    proprietaire_ = false;
    return termineLot(*lot, chemin);
}

namespace {
ResultatFichier termineLot(std::vector<EnAttente> &v, std::string &chemin) {
    if (v.empty()) return {};
    // One flush of the file system for the whole lot; where that cannot be
    // done, each file on its own.
    bool surDisque = false;
    {
        const int d = ::open(dossierDe(v.front().temp).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (d >= 0) {
            surDisque = ::syncfs(d) == 0;
            ::close(d);
        }
    }
    for (const EnAttente &e : v) {
        if (surDisque) break;
        const int fd = ::open(e.temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        const int err = fd < 0 ? errno : (::fsync(fd) != 0 ? errno : 0);
        if (fd >= 0) ::close(fd);
        if (err != 0) {
            chemin = e.chemin;
            for (const EnAttente &x : v)
                ::unlink(x.temp.c_str());
            return depuisErrno(err);
        }
    }
    std::vector<std::string> dossiers;
    for (std::size_t k = 0; k < v.size(); ++k) {
        const EnAttente &e = v[k];
        if (::rename(e.temp.c_str(), e.cible.c_str()) != 0) {
            const int err = errno;
            chemin = e.chemin;
            for (std::size_t j = k; j < v.size(); ++j)
                ::unlink(v[j].temp.c_str());
            return depuisErrno(err);
        }
        const std::string d = dossierDe(e.cible);
        if (std::find(dossiers.begin(), dossiers.end(), d) == dossiers.end()) dossiers.push_back(d);
    }
    for (const std::string &d : dossiers)
        synchroniseDossier(d);
    return {};
}
} // namespace

ResultatFichier depuisErreurSysteme(int e) {
    return depuisErrno(e);
}

bool estFichierTemporaire(const std::string &nom) {
    return !nom.empty() && nom[0] == '.' && nom.find(MarqueTemporaire) != std::string::npos;
}

std::string texteCause(const ResultatFichier &r) {
    switch (r.cause) {
    case CauseFichier::Aucune:
        return "";
    case CauseFichier::Introuvable:
        return traduit("fichier ou dossier introuvable");
    case CauseFichier::PasUnFichier:
        return traduit("ce n'est pas un fichier ordinaire");
    case CauseFichier::PasUnDossier:
        return traduit("un fichier occupe la place d'un dossier");
    case CauseFichier::TropGrand:
        return traduit("le fichier est plus long que son format ne le permet");
    case CauseFichier::TropCourt:
        return traduit("le fichier est incomplet");
    case CauseFichier::LectureSeule:
        return traduit("le fichier est en lecture seule");
    case CauseFichier::AccesRefuse:
        return traduit("accès refusé");
    case CauseFichier::DisquePlein:
        return traduit("disque plein");
    case CauseFichier::NomInvalide:
        return traduit("nom de fichier invalide");
    case CauseFichier::Systeme:
        break;
    }
    return remplis(traduit("erreur du système n° %1"), {std::to_string(r.erreurSysteme)});
}
