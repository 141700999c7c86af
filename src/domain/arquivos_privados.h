#pragma once

// Pastas e arquivos que guardam o e-mail e o trabalho do usuário (configurações, cache): só o
// dono lê e escreve, qualquer que seja a umask.

#include <QFileDevice>
#include <QString>

namespace velquin {

inline constexpr QFileDevice::Permissions PERMISSOES_ARQUIVO_PRIVADO =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Cria a pasta e as mães que faltarem, cada uma só para o dono (0700); as que já existem ficam
// como estão. true quando a pasta existe no fim.
bool CriarPastaPrivada(const QString& caminho);
// Cria o arquivo vazio, só para o dono (0600), se ainda não existe; um que existe fica como está.
// Sem resultado: quem abre o arquivo depois relata a falha com o motivo dele.
void CriarArquivoPrivadoSeFaltar(const QString& caminho);

} // namespace velquin
