#pragma once

// Pastas e arquivos que guardam o e-mail e o trabalho do usuário (configurações, cache, cópia
// autossalva do orçamento): só o dono lê e escreve, qualquer que seja a umask.

#include <QFileDevice>
#include <QString>

namespace velquin {

inline constexpr QFileDevice::Permissions PERMISSOES_ARQUIVO_PRIVADO =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Cria a pasta e as mães que faltarem, cada uma só para o dono (0700); as que já existem ficam
// como estão. true quando a pasta existe no fim.
bool CriarPastaPrivada(const QString& caminho);
// Como CriarPastaPrivada, e a própria pasta (não as mães) também passa a ser só do dono quando já
// existia aberta aos outros (0755 de uma versão antiga, de outro programa). Um link fica como
// está: aponta para um lugar que o usuário escolheu.
bool PrepararPastaPrivada(const QString& caminho);
// Cria o arquivo vazio, só para o dono (0600), se ainda não existe; um que existe fica como está.
// Sem resultado: quem abre o arquivo depois relata a falha com o motivo dele.
void CriarArquivoPrivadoSeFaltar(const QString& caminho);

} // namespace velquin
