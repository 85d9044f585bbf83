
    try {
        return {ok: true, value: (0, eval)(script)};
    } catch (e) {
        return {ok: false, error: String(e)};
    }
