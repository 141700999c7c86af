#!/usr/bin/env bash
# CPU por requisição do serviço de referência contra o nginx servindo um arquivo estático do
# mesmo tamanho com o mesmo certificado, os dois sob a mesma carga: C clientes num processo à
# parte (carga_servidor_gerador), cada requisição numa conexão TLS nova com X25519, como o
# programa. Rodadas intercaladas (a ordem gira a cada rodada); o resumo dá a mediana das razões
# por rodada, com a faixa.
#
# Medidas (cada uma com a CPU de usuário + sistema de todos os processos de quem atende):
#   busca    POST da pesquisa "cimento" (insumos, PE, 2024-10, 20 por página): a lista fica no
#            cache, como as páginas que o cliente pede de novo;
#   fria     400 pesquisas distintas em rodízio (40 textos em 10 contextos), mais que o cache
#            guarda: cada uma monta a lista;
#   recusada a mesma POST da busca com "limite": 0, recusada (422) depois do token e antes da
#            busca;
#   nginx    GET de uma cópia da resposta da busca (e, para a fria, das 400 respostas), com os
#            mesmos cabeçalhos.
#
# Uso: bench/carga_servidor_nginx.sh            (RODADAS=5 REQUISICOES=4000 CLIENTES=8)
# THREADS=N dá N threads de E/S ao serviço e N processos ao nginx (padrão: uma por núcleo, de 2
# a 8, o padrão do serviço).
# Precisa do build Release (cmake --preset release) e do nginx: sem ele, instala o pacote
# nginx-light (como root, ou com sudo) só para esta comparação; o CI não precisa dele.
set -euo pipefail
RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RODADAS="${RODADAS:-5}"
REQUISICOES="${REQUISICOES:-4000}"
CLIENTES="${CLIENTES:-8}"
THREADS="${THREADS:-$(nproc | awk '{ print ($1 < 2 ? 2 : ($1 > 8 ? 8 : $1)) }')}"
BIN="$RAIZ/build/release/bin"

cmake --preset release >/dev/null
cmake --build --preset release --target servidor-referencia carga_servidor_gerador >/dev/null

if ! command -v nginx >/dev/null 2>&1; then
  echo "nginx ausente: instalando nginx-light (só para este benchmark)" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    nginx-light >/dev/null
fi
NGINX="$(command -v nginx || echo /usr/sbin/nginx)"

PASTA="$(mktemp -d)"
# Os processos do nginx que atendem rodam como www-data: a pasta servida precisa ser legível.
chmod 755 "$PASTA"
PID_SERVICO=""
PID_NGINX=""
encerrar() {
  [ -n "$PID_SERVICO" ] && kill "$PID_SERVICO" 2>/dev/null && wait "$PID_SERVICO" 2>/dev/null
  [ -n "$PID_NGINX" ] && kill "$PID_NGINX" 2>/dev/null && wait "$PID_NGINX" 2>/dev/null
  rm -rf "$PASTA"
}
trap encerrar EXIT

DADOS="$PASTA/dados"
SERVIDOR="$BIN/servidor-referencia"
GERADOR="$BIN/carga_servidor_gerador"
printf 'senha de carga\n' | "$SERVIDOR" --dados "$DADOS" --criar-usuario carga@exemplo.com >/dev/null
# O log do serviço vai para um arquivo, como o do nginx (uma linha por requisição nos dois).
"$SERVIDOR" --dados "$DADOS" --porta 0 --threads "$THREADS" >"$PASTA/porta" 2>"$PASTA/servico.log" &
PID_SERVICO=$!
for _ in $(seq 1 600); do
  grep -q '^porta: ' "$PASTA/porta" 2>/dev/null && break
  kill -0 "$PID_SERVICO" 2>/dev/null || { cat "$PASTA/servico.log" >&2; exit 1; }
  sleep 0.1
done
PORTA_SERVICO="$(sed -n 's/^porta: //p' "$PASTA/porta")"
CA="$DADOS/certificados/ca.pem"

# Uma requisição como o libcurl do programa a escreve: Host, os cabeçalhos do programa,
# Content-Length.
pedido() { # método caminho porta token corpo
  local cabecalhos="$1 $2 HTTP/1.1\r\nHost: 127.0.0.1:$3\r\nContent-Type: application/json\r\n"
  cabecalhos+="Accept: application/json\r\n"
  [ -n "$4" ] && cabecalhos+="Authorization: Bearer $4\r\n"
  [ "$1" = POST ] && cabecalhos+="Content-Length: ${#5}\r\n"
  printf "%b%s" "$cabecalhos\r\n" "$5"
}

# Os caminhos vêm de src/domain/caminhos_api.h, como no cliente e no serviço.
caminho() { python3 "$RAIZ/bench/caminhos_api.py" "$1"; }
CAMINHO_LOGIN="$(caminho CAMINHO_LOGIN)"
CAMINHO_INSUMOS="$(caminho CAMINHO_INSUMOS)"
CAMINHO_COMPOSICOES="$(caminho CAMINHO_COMPOSICOES)"

pedido POST "$CAMINHO_LOGIN" "$PORTA_SERVICO" "" \
  '{"email":"carga@exemplo.com","senha":"senha de carga","versao":"1.1.4"}' >"$PASTA/login.http"
"$GERADOR" --porta "$PORTA_SERVICO" --ca "$CA" --salvar "$PASTA/login.json" "$PASTA/login.http"
TOKEN="$(sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p' "$PASTA/login.json")"

mkdir -p "$PASTA/www/fria" "$PASTA/pedidos/fria" "$PASTA/pedidos/nginx-fria"
chmod 755 "$PASTA/www" "$PASTA/www/fria"
corpo_busca() { # caminho nome estado referência limite
  local detalhe=""
  [ "$1" = "$CAMINHO_INSUMOS" ] && detalhe=',"detail":false'
  printf '{"nome":"%s","estado":"%s","pagina":1,"limite":%s,"regime":"TODOS"%s,"data_ref":"%s"}' \
    "$2" "$3" "$5" "$detalhe" "$4"
}

pedido POST "$CAMINHO_INSUMOS" "$PORTA_SERVICO" "$TOKEN" \
  "$(corpo_busca "$CAMINHO_INSUMOS" cimento PE 2024-10-01 20)" >"$PASTA/pedidos/busca.http"
pedido POST "$CAMINHO_INSUMOS" "$PORTA_SERVICO" "$TOKEN" \
  "$(corpo_busca "$CAMINHO_INSUMOS" cimento PE 2024-10-01 0)" >"$PASTA/pedidos/recusada.http"
"$GERADOR" --porta "$PORTA_SERVICO" --ca "$CA" --salvar "$PASTA/www/busca.json" \
  "$PASTA/pedidos/busca.http"

PESQUISAS=(cimento "cimento portland" areia "tubo pvc" argamassa "concreto fck" tijolo
  "bloco ceramico" tinta telha porta janela fio cabo eletroduto registro joelho luva caixa
  pedreiro servente escavacao aterro brita "aco ca-50" forma laje piso revestimento
  impermeabilizacao chapisco reboco emboco pintura forro grade vidro disjuntor tomada lampada)
CONTEXTOS=("insumos PE 2024-10-01" "insumos PE 2024-09-01" "insumos SP 2021-12-01"
  "insumos BR 2021-12-01" "insumos MG 2021-12-01" "composicoes PE 2024-10-01"
  "composicoes PE 2024-09-01" "composicoes MG 2021-12-01" "composicoes SC 2024-02-01"
  "composicoes AL 2022-06-01")
n=0
for p in "${PESQUISAS[@]}"; do
  for c in "${CONTEXTOS[@]}"; do
    read -r tipo uf ref <<<"$c"
    n=$((n + 1))
    nome="$(printf '%03d' "$n")"
    rota="CAMINHO_${tipo^^}"
    pedido POST "${!rota}" "$PORTA_SERVICO" "$TOKEN" \
      "$(corpo_busca "${!rota}" "$p" "$uf" "$ref" 20)" \
      >"$PASTA/pedidos/fria/$nome.http"
    "$GERADOR" --porta "$PORTA_SERVICO" --ca "$CA" --salvar "$PASTA/www/fria/$nome.json" \
      "$PASTA/pedidos/fria/$nome.http"
  done
done
chmod 644 "$PASTA/www/busca.json" "$PASTA/www/fria/"*.json

PORTA_NGINX="$("$GERADOR" --porta-livre)"
cat >"$PASTA/nginx.conf" <<EOF
worker_processes $THREADS;
pid $PASTA/nginx.pid;
error_log $PASTA/nginx-erros.log;
events { worker_connections 4096; }
http {
  access_log $PASTA/nginx-acessos.log;
  client_body_temp_path $PASTA/corpo;
  proxy_temp_path $PASTA/proxy;
  fastcgi_temp_path $PASTA/fastcgi;
  uwsgi_temp_path $PASTA/uwsgi;
  scgi_temp_path $PASTA/scgi;
  default_type application/json;
  server {
    listen 127.0.0.1:$PORTA_NGINX ssl;
    ssl_certificate $DADOS/certificados/servidor.pem;
    ssl_certificate_key $DADOS/certificados/servidor.key;
    ssl_protocols TLSv1.2 TLSv1.3;
    ssl_ecdh_curve X25519:prime256v1:secp384r1;
    root $PASTA/www;
  }
}
EOF
"$NGINX" -p "$PASTA" -c "$PASTA/nginx.conf" -g 'daemon off;' &
PID_NGINX=$!
sleep 1
PIDS_NGINX="$PID_NGINX,$(pgrep -P "$PID_NGINX" | paste -sd,)"

pedido GET /busca.json "$PORTA_NGINX" "$TOKEN" "" >"$PASTA/pedidos/nginx.http"
for f in "$PASTA"/pedidos/fria/*.http; do
  pedido GET "/fria/$(basename "$f" .http).json" "$PORTA_NGINX" "$TOKEN" "" \
    >"$PASTA/pedidos/nginx-fria/$(basename "$f")"
done

medir() { # nome → cpu_us_por_req e p50_ms na linha
  local porta pids status=200 arquivos
  case "$1" in
    busca) porta=$PORTA_SERVICO pids=$PID_SERVICO arquivos=("$PASTA/pedidos/busca.http") ;;
    fria) porta=$PORTA_SERVICO pids=$PID_SERVICO arquivos=("$PASTA"/pedidos/fria/*.http) ;;
    recusada) porta=$PORTA_SERVICO pids=$PID_SERVICO status=422
      arquivos=("$PASTA/pedidos/recusada.http") ;;
    nginx) porta=$PORTA_NGINX pids=$PIDS_NGINX arquivos=("$PASTA/pedidos/nginx.http") ;;
    nginx-fria) porta=$PORTA_NGINX pids=$PIDS_NGINX arquivos=("$PASTA"/pedidos/nginx-fria/*.http) ;;
  esac
  "$GERADOR" --porta "$porta" --ca "$CA" --clientes "$CLIENTES" --requisicoes "$REQUISICOES" \
    --status "$status" --cpu "$pids" "${arquivos[@]}"
}

MEDIDAS=(busca nginx fria nginx-fria recusada)
# Aquecimento: páginas do sistema, caches do serviço, processos do nginx.
for m in "${MEDIDAS[@]}"; do REQUISICOES=400 medir "$m" >/dev/null; done

echo "CPU por requisição (µs), $CLIENTES clientes, $THREADS threads (serviço) e processos (nginx)," \
  "$REQUISICOES requisições por medida:"
RESULTADOS="$PASTA/resultados"
: >"$RESULTADOS"
for r in $(seq 1 "$RODADAS"); do
  ordem=("${MEDIDAS[@]:$(((r - 1) % ${#MEDIDAS[@]}))}" "${MEDIDAS[@]:0:$(((r - 1) % ${#MEDIDAS[@]}))}")
  for m in "${ordem[@]}"; do
    linha="$(medir "$m")"
    echo "rodada $r $m $linha"
    echo "$r $m $(sed -n 's/.*cpu_us_por_req=\([0-9.]*\).*/\1/p' <<<"$linha")" >>"$RESULTADOS"
  done
done

# Mediana e faixa de uma coluna de números.
resumo() { sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
  printf "%.2f (%.2f–%.2f)", m, v[1], v[NR] }'; }
razoes() { # medida piso
  awk -v a="$1" -v b="$2" '$2 == a { x[$1] = $3 } $2 == b { y[$1] = $3 }
    END { for (r in x) if (r in y) print x[r] / y[r] }' "$RESULTADOS" | resumo
}
cpu() { awk -v a="$1" '$2 == a { print $3 }' "$RESULTADOS" | resumo; }
echo
echo "busca:    $(cpu busca) µs | nginx: $(cpu nginx) µs | razão $(razoes busca nginx) (meta ≤ 1,2)"
echo "fria:     $(cpu fria) µs | nginx: $(cpu nginx-fria) µs | razão $(razoes fria nginx-fria)"
echo "recusada: $(cpu recusada) µs | nginx: $(cpu nginx) µs | razão $(razoes recusada nginx)"
