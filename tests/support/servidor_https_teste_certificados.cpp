// O par AC/servidor do servidor HTTPS de teste, do gerador que o serviço de referência também usa.

#include "gerador_certificados.h"
#include "support/servidor_https_teste.h"

#include <QFile>

namespace velquin::teste {

TCertificadosTeste GerarCertificadosTeste(const QString& pasta, bool folhaForaDaCA) {
    const auto arquivos =
        certificados::GerarCertificados(QFile::encodeName(pasta).toStdString(), folhaForaDaCA);
    return {QFile::decodeName(arquivos.Ca.c_str()), QFile::decodeName(arquivos.Servidor.c_str()),
            QFile::decodeName(arquivos.ChaveServidor.c_str())};
}

} // namespace velquin::teste
