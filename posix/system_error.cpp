/*
 * Maps an errno value to a Portuguese phrase with one switch, for messages such as save_file's
 * that put it after a name; a value without a case falls to the default.
 */
#include "system_error.h"

#include <cerrno>
#include <cstring>

namespace posix {

std::string system_error(int error) {
    switch (error) {
    case ENOENT: return "arquivo ou pasta inexistente";
    case EACCES: return "permissão negada";
    case EPERM: return "operação não permitida";
    case EISDIR: return "é uma pasta";
    case ENOTDIR: return "não é uma pasta";
    case ENOSPC: return "não há espaço no dispositivo";
    case EDQUOT: return "a cota de disco acabou";
    case EFBIG: return "arquivo grande demais";
    case EROFS: return "sistema de arquivos somente para leitura";
    case ENAMETOOLONG: return "nome de arquivo longo demais";
    case ELOOP: return "links simbólicos demais";
    // The process's own limit and the whole system's read the same to the user.
    case EMFILE:
    case ENFILE: return "arquivos abertos demais";
    case ENOMEM: return "memória insuficiente";
    case EIO: return "erro de entrada e saída";
    case EBADF: return "descritor de arquivo inválido";
    case EPIPE: return "o leitor fechou a saída";
    case EBUSY: return "dispositivo ou recurso ocupado";
    case ETXTBSY: return "arquivo de programa em uso";
    case EINVAL: return "argumento inválido";
    case ENXIO: return "dispositivo ou endereço inexistente";
    case EXDEV: return "o destino está em outro sistema de arquivos";
    // strerror may reuse its buffer at a later call, so its words are copied into the returned
    // string at once; the number stays beside them.
    default: return "erro do sistema " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

}  // namespace posix
