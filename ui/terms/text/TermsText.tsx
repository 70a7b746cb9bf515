import { buildSettings } from "../../frame/config";
import { ExternalLink } from "../../frame/ExternalLink";
import { termsDocument, type TermsBlock, type TermsInline } from "./termsText";
import "./termsText.css";

const CARRIED_TERMS = termsDocument(buildSettings);

function Inline({ content }: { content: TermsInline[] }) {
  return content.map((piece, index) =>
    typeof piece === "string" ? (
      piece
    ) : (
      <ExternalLink key={index} href={piece.href} program={piece.program}>
        {piece.label}
      </ExternalLink>
    ),
  );
}

function Block({ block }: { block: TermsBlock }) {
  if (block.kind === "paragraph") {
    return (
      <p className="terms-text__paragraph">
        <Inline content={block.content} />
      </p>
    );
  }
  return (
    <ul className="terms-text__list">
      {block.items.map((item, index) => (
        <li key={index}>
          <Inline content={item} />
        </li>
      ))}
    </ul>
  );
}

export interface TermsTextProps {
  /** The level of the section headings under the title the caller shows. */
  sectionHeading: "h2" | "h3";
}

/** The introduction and the sections of the terms this panel carries (the title is the caller's). */
export function TermsText({ sectionHeading: Heading }: TermsTextProps) {
  return (
    <div className="terms-text">
      {CARRIED_TERMS.introduction.map((block, index) => (
        <Block key={index} block={block} />
      ))}
      {CARRIED_TERMS.sections.map((section) => (
        <section key={section.heading} className="terms-text__section">
          <Heading className="terms-text__heading">{section.heading}</Heading>
          {section.blocks.map((block, index) => (
            <Block key={index} block={block} />
          ))}
        </section>
      ))}
    </div>
  );
}
