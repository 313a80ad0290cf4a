# bash completion for zaveron-cli
_zaveron_cli()
{
    local cur prev words cword
    _init_completion -s || return

    case $prev in
        --adres | --tekst | --temat | --ziarno | --cc | --bcc | --tresc-listu | --address | --text | --subject | \
            --seed | --body | --tekst-zastepczy | --fallback-text | --strona-kontaktu | --contact-page)
            return
            ;;
        --skrypt | --script)
            _filedir js
            return
            ;;
        --ochrona)
            COMPREPLY=($(compgen -W 'odwolania skrypt' -- "$cur"))
            return
            ;;
        --protection)
            COMPREPLY=($(compgen -W 'references script' -- "$cur"))
            return
            ;;
        --pomin | --uwzglednij | --wyklucz | --skip | --include | --exclude)
            return
            ;;
        --krok | --step)
            COMPREPLY=($(compgen -W '0 1 2 3 4 5 6 7 8 9 10' -- "$cur"))
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W 'tekst json' -- "$cur"))
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--adres --tekst --temat --krok --iso
            --szyfruj-tresc --javascript --utf8 --ziarno --przepisz --sucho
            --sprawdz --help --version
            --pomin --uwzglednij --wyklucz --dekoduj --format --cp1250 --scisle --cc --bcc --tresc-listu
            --poza-folder --verbose --cicho
            --ochrona --tekst-zastepczy --strona-kontaktu --skrypt
            --address --text --subject --step --encode-text --strict --body --seed --rewrite --dry-run
            --skip --check --decode --outside-folder --include --exclude --quiet
            --protection --fallback-text --contact-page --script' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    # Pages for --przepisz and --sprawdz.
    _filedir
} &&
    complete -F _zaveron_cli zaveron-cli
