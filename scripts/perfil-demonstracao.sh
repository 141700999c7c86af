# Perfil de demonstração do Velquin Consulta contra um serviço de referência local.
# Lido com `source` por executar.sh e scripts/testar-pacote.sh, para que os dois preparem o
# serviço e o perfil do mesmo jeito.

# Cria (ou recria) a conta EMAIL em DADOS com uma senha nova, que vai para a saída padrão.
# A senha só existe na memória de quem chama e na tela.
# Uso: SENHA="$(velquin_criar_conta BINARIO_SERVICO DADOS EMAIL)"
velquin_criar_conta() {
  local binario="$1" dados="$2" email="$3" senha
  senha="$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
  printf '%s\n' "$senha" | "$binario" --dados "$dados" --criar-usuario "$email" >/dev/null
  printf '%s\n' "$senha"
}

# Espera o serviço anunciar "porta: N" em SAIDA e a escreve na saída padrão. Falha (1) se o
# processo PID morrer antes ou se PRAZO segundos passarem.
# Uso: PORTA="$(velquin_esperar_porta SAIDA PID PRAZO)"
velquin_esperar_porta() {
  local saida="$1" pid="$2" prazo="$3" porta=""
  for _ in $(seq 1 $((prazo * 10))); do
    porta="$(sed -n 's/^porta: //p' "$saida" 2>/dev/null | head -n 1)"
    if [ -n "$porta" ]; then
      printf '%s\n' "$porta"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Aponta o arquivo de configurações CFG para o serviço em 127.0.0.1:PORTA com a AC em CA.
# Um arquivo que já tem a seção do serviço guarda as outras preferências; só a origem e a AC
# mudam. Um arquivo novo começa em Pernambuco, regime desonerado.
# Uso: velquin_escrever_perfil CFG PORTA CA
velquin_escrever_perfil() {
  local cfg="$1" porta="$2" ca="$3"
  mkdir -p "$(dirname "$cfg")"
  if [ -f "$cfg" ] && grep -q '^Origem=' "$cfg" && grep -q '^CertificadoCA=' "$cfg"; then
    sed -i -e "s|^Origem=.*|Origem=https://127.0.0.1:$porta|" \
      -e "s|^CertificadoCA=.*|CertificadoCA=$ca|" "$cfg"
  else
    cat >"$cfg" <<FIM
[Servico]
Origem=https://127.0.0.1:$porta
CertificadoCA=$ca

[Consulta]
Estado=PE
Regime=DESONERADO
FIM
  fi
}
