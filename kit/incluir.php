<?php
// Icon of the "Novo Registro" button.
?><svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" fill="currentColor" class="kit-icone-incluir" viewBox="0 0 16 16" aria-hidden="true"><path d="M8 1a7 7 0 1 1 0 14A7 7 0 0 1 8 1zm0 1a6 6 0 1 0 0 12A6 6 0 0 0 8 2z"/><path d="M7.5 4.5h1v3h3v1h-3v3h-1v-3h-3v-1h3z"/></svg>
